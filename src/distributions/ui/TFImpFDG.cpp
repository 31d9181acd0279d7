#include "distributions/ui/TFImpFDG.h"

using namespace Qt::StringLiterals;

namespace {

StatementImportWindow::Texts generalRightsTexts()
{
    StatementImportWindow::Texts texts;
    texts.caption = u"Import du feuillet des droits généraux"_s;
    texts.fileFilter = u"Feuillets droits généraux (*.DG);;Tous les fichiers (*.*)"_s;
    texts.defaultFileName = u"./f560.dg"_s;
    texts.defaultGroupName = DgImport::defaultGroupName(QDate::currentDate());
    texts.focusNumberWhenRefused = true;
    return texts;
}

} // namespace

TFImpFDG::TFImpFDG(Database& db, Prompter& prompter, QWidget* parent)
    : StatementImportWindow(db, prompter, generalRightsTexts(), parent), m_import(db, prompter, progress())
{
}

QString TFImpFDG::runImport(const ImportRequest& request)
{
    DgImport::Options options;
    options.filePath = request.filePath;
    options.distributionNumber = request.distributionNumber;
    options.groupName = request.groupName;
    options.noNewWorks = request.noNewWorks;
    const QString state = DgImport::stateText(m_import.run(options));
    // A truncated last record shows under the state, where the end is read.
    return m_import.note().isEmpty() ? state : state + u"\n"_s + m_import.note();
}

StatementImportWindow::Counts TFImpFDG::counts() const
{
    return {m_import.counters().recordsRead, m_import.counters().newWorks};
}
