#include "catalogue/ui/TFdupliOEU.h"

#include "catalogue/WorkDuplication.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The steps of the copy in the dialog's status line.
class StatusLineProgress final : public Progress {
public:
    explicit StatusLineProgress(QStatusBar* line) : m_line(line) {}
    void setStep(const QString& text) override { m_line->showMessage(text); }
    void keepAlive() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QStatusBar* m_line;
};

} // namespace

TFdupliOEU::TFdupliOEU(Database& db, Prompter& prompter, const QString& sourceCocv, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_source(sourceCocv)
    , m_newCocv(new QLineEdit(this))
    , m_newTitle(new QLineEdit(this))
    , m_status(new QStatusBar(this))
    , BAnnuler(new QPushButton(u"Annuler"_s, this))
    , BOk(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Duplication d'oeuvre"_s);
    setModal(true);
    setMinimumWidth(460);

    m_newCocv->setMaxLength(10);
    m_newCocv->setMaximumWidth(m_newCocv->fontMetrics().horizontalAdvance(u'W') * 12);
    m_newTitle->setMaxLength(80);

    auto* code = new QHBoxLayout;
    code->addWidget(m_newCocv);
    code->addWidget(new QLabel(u"(vide = attribution automatique)"_s, this));
    code->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(u"Nouveau COCV"_s, code);
    form->addRow(u"Nouveau Titre"_s, m_newTitle);

    BOk->setDefault(true);
    BAnnuler->setAutoDefault(false);
    connect(BOk, &QPushButton::clicked, this, &TFdupliOEU::accept);
    connect(BAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BAnnuler);
    buttons->addWidget(BOk);

    m_status->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    try {
        SilentProgress quiet;
        m_sourceTitle = WorkDuplication(m_db, quiet).sourceTitle(m_source);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    if (m_sourceTitle && !m_sourceTitle->isEmpty())
        m_newTitle->setText(*m_sourceTitle);
    m_newCocv->setFocus();
}

int TFdupliOEU::exec()
{
    if (!m_sourceTitle) {
        m_prompter.error(u"Cocv non trouvé"_s);
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void TFdupliOEU::accept()
{
    QString code;
    try {
        WaitCursor wait;
        StatusLineProgress progress(m_status);
        code = WorkDuplication(m_db, progress).duplicate(m_source, m_newCocv->text().trimmed(), m_newTitle->text());
    } catch (const WorkDuplication::Refused& refused) {
        m_prompter.warn(QString::fromUtf8(refused.what()));
        m_newCocv->setFocus();
        return;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    m_newCocv->setText(code);
    m_prompter.inform(u"Duplication Effectuée"_s);
    ListWindowManager::refreshLists(u"OEU"_s);
    QDialog::accept();
}
