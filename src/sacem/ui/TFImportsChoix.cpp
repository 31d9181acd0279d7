/*
 * Dialog that collects an external catalogue import: a format from externalformats::captions(), a
 * file, a sub-publisher and a sender. The last two are loaded from ExternalImportDispatcher at
 * construction. Each sub-publisher and sender item keeps its data as a two-element list, which
 * choice() unpacks into an ExternalImportChoice. importer runs the dispatcher on that choice with
 * a wait cursor and an InterruptibleProgress, and warns with the reader's message when it is not
 * done. On success it refreshes the EXTIMPORTS, EXTOE and EXTAD lists and then informs.
 */
#include "sacem/ui/TFImportsChoix.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/InterruptibleProgress.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WaitCursor.h"
#include "sacem/ExternalImportChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFImportsChoix::TFImportsChoix(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_format(new QComboBox(this))
    , m_file(new QLineEdit(this))
    , m_subPublisher(new QComboBox(this))
    , m_sender(new QComboBox(this))
    , m_import(new QPushButton(u"Importer"_s, this))
{
    setObjectName(u"TFImportsChoix"_s);
    setWindowTitle(u"Choix du type d'import"_s);

    m_format->addItems(externalformats::captions());
    // No format is selected at first, so choice() gives -1 as the format until the user picks one.
    m_format->setCurrentIndex(-1);
    try {
        ExternalImportDispatcher dispatcher(m_db);
        // The item shows "code - name" and stores both as a two-string list that choice() reads
        // back.
        for (const auto& [code, name] : dispatcher.subPublishers())
            m_subPublisher->addItem(code + u" - "_s + name, QStringList{code, name});
        for (const ExternalImportDispatcher::Sender& sender : dispatcher.senders())
            m_sender->addItem(sender.nom, QVariantList{sender.id, sender.company});
    } catch (const DatabaseError& e) {
        // The dialog still opens, with the sub-publisher and sender lists holding only what was
        // loaded before the failure.
        m_prompter.error(e.message());
    }

    auto* browse = new QToolButton(this);
    browse->setText(u"..."_s);
    connect(browse, &QToolButton::clicked, this, &TFImportsChoix::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);

    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(u"Type d'import"_s, m_format);
    form->addRow(u"Fichier à importer"_s, fileRow);
    form->addRow(u"Sous-éditeur"_s, m_subPublisher);
    form->addRow(u"Tiers"_s, m_sender);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(page, u"Import de catalogue"_s);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_import, QDialogButtonBox::ActionRole);
    buttons->addButton(u"Fermer"_s, QDialogButtonBox::RejectRole);
    connect(m_import, &QPushButton::clicked, this, &TFImportsChoix::importer);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    resize(560, 240);
}

void TFImportsChoix::chooseFile()
{
    // Starts from the current file text; cancelling keeps the path already typed.
    const QString path = QFileDialog::getOpenFileName(this, u"Fichier à importer"_s, m_file->text());
    if (!path.isEmpty())
        m_file->setText(path);
}

ExternalImportChoice TFImportsChoix::choice() const
{
    ExternalImportChoice c;
    c.format = m_format->currentIndex();
    // The file name is trimmed, so spaces typed around the path do not reach the import.
    c.fileName = m_file->text().trimmed();
    const QStringList subPublisher = m_subPublisher->currentData().toStringList();
    // With no current item, currentData() is invalid and converts to an empty list, so the
    // sub-publisher fields keep their defaults.
    if (subPublisher.size() == 2) {
        c.subPublisherCae = subPublisher.at(0);
        c.subPublisherName = subPublisher.at(1);
    }
    const QVariantList sender = m_sender->currentData().toList();
    // Same check for the sender; an empty sender list leaves senderId and senderCompany at their
    // defaults.
    if (sender.size() == 2) {
        c.senderId = sender.at(0).toInt();
        c.senderCompany = sender.at(1).toInt();
    }
    return c;
}

bool TFImportsChoix::importer()
{
    externalformats::ReaderOutcome outcome;
    try {
        WaitCursor wait;
        InterruptibleProgress progress;
        // choice() is read at the moment of the click, inside the try, so the dispatcher gets the
        // fields as they stand then.
        outcome = ExternalImportDispatcher(m_db).run(choice(), progress);
        // Reached only when run returns normally.
        progress.finish();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    // A run that is not done changes no list; its message is shown as a warning.
    if (!outcome.done) {
        m_prompter.warn(outcome.message);
        return false;
    }
    // Lists of these kinds are refreshed before the success message.
    for (const QString& kind : {u"EXTIMPORTS"_s, u"EXTOE"_s, u"EXTAD"_s})
        ListWindowManager::refreshLists(kind);
    m_prompter.inform(outcome.message);
    return true;
}
