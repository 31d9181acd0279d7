#include "distributions/ui/TFImpFPhono.h"

using namespace Qt::StringLiterals;

namespace {

StatementImportWindow::Texts phonoTexts()
{
    StatementImportWindow::Texts texts;
    texts.caption = u"Import du feuillet des droits phonographiques"_s;
    texts.fileFilter = u"Feuillets phono (*.PHO);;Tous les fichiers (*.*)"_s;
    texts.defaultFileName = u"./f560.pho"_s;
    texts.defaultGroupName = PhonoImport::defaultGroupName(QDate::currentDate());
    // Unlike the general-rights window, a refused number leaves the focus where it was.
    texts.focusNumberWhenRefused = false;
    return texts;
}

} // namespace

TFImpFPhono::TFImpFPhono(Database& db, Prompter& prompter, QWidget* parent)
    : StatementImportWindow(db, prompter, phonoTexts(), parent), m_import(db, prompter, progress())
{
}

QString TFImpFPhono::runImport(const ImportRequest& request)
{
    PhonoImport::Options options;
    options.filePath = request.filePath;
    options.distributionNumber = request.distributionNumber;
    options.groupName = request.groupName;
    options.noNewWorks = request.noNewWorks;
    const QString state = PhonoImport::stateText(m_import.run(options));
    // A truncated last record shows under the state, where the end is read.
    return m_import.note().isEmpty() ? state : state + u"\n"_s + m_import.note();
}

StatementImportWindow::Counts TFImpFPhono::counts() const
{
    return {m_import.counters().recordsRead, m_import.counters().newWorks};
}
