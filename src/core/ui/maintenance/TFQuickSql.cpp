/*
 * Gives a console for SQL statements: a toolbar of three actions sits above a vertical splitter
 * holding the statement box and the read-only log box. lancerSql hands the whole statement text to
 * QuickSqlRunner and appends each returned line to the log. The other two actions clear the
 * statement box or copy it to the clipboard. An event filter on the statement box lets Ctrl+C
 * reach the copy action instead of the editor.
 */
#include "core/ui/maintenance/TFQuickSql.h"

#include "core/maintenance/QuickSqlRunner.h"
#include "core/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFQuickSql::TFQuickSql(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_toolBar(new QToolBar(this))
    , MemoSQL(new QPlainTextEdit(this))
    , MemoLog(new QPlainTextEdit(this))
{
    setWindowTitle(u"Gestion SQL"_s);

    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* run = addTool(u"Lancer SQL"_s, u"Lancer SQL (CTRL+E)"_s, QKeySequence(Qt::CTRL | Qt::Key_E),
                           QStyle::SP_MediaPlay);
    QAction* clear = addTool(u"Effacer Mémo"_s, u"Effacer Mémo (CTRL+Q)"_s, QKeySequence(Qt::CTRL | Qt::Key_Q),
                             QStyle::SP_DialogResetButton);
    QAction* copy = addTool(u"Copier dans presse-papier"_s, u"Copier dans presse-papier (CTRL+C)"_s,
                            QKeySequence(Qt::CTRL | Qt::Key_C), QStyle::SP_FileDialogDetailedView);
    connect(run, &QAction::triggered, this, &TFQuickSql::lancerSql);
    connect(clear, &QAction::triggered, this, &TFQuickSql::effacerMemo);
    connect(copy, &QAction::triggered, this, &TFQuickSql::copierDansPressePapier);

    // Both boxes use the system fixed-width font so statements and answers line up by character.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    MemoSQL->setObjectName(u"MemoSQL"_s);
    MemoSQL->setFont(fixed);
    // Tab types a tab into the statement instead of moving focus out of the box.
    MemoSQL->setTabChangesFocus(false);
    // The statement box would take Ctrl+C for its own copy of the selection;
    // here it belongs to "Copier dans presse-papier".
    MemoSQL->installEventFilter(this);
    MemoLog->setObjectName(u"MemoLog"_s);
    MemoLog->setFont(fixed);
    MemoLog->setReadOnly(true);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MemoSQL);
    splitter->addWidget(MemoLog);
    // Extra height is shared three to one in favour of the statement box, and neither pane can be
    // dragged shut.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(splitter, 1);

    MemoSQL->setFocus();
    resize(640, 480);
}

QAction* TFQuickSql::addTool(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                            QStyle::StandardPixmap icon)
{
    auto* a = new QAction(style()->standardIcon(icon), caption, this);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setShortcut(shortcut);
    // The shortcut works only while focus is inside this window, so another window's Ctrl+C or
    // Ctrl+Q is left alone.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the widget itself makes its shortcut active and lets action() find it.
    addAction(a);
    m_toolBar->addAction(a);
    return a;
}

// Looks up by exact caption, e.g. "Lancer SQL"; a hint text such as "Lancer SQL (CTRL+E)" gives
// nullptr.
QAction* TFQuickSql::action(const QString& caption) const
{
    for (QAction* a : actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

bool TFQuickSql::eventFilter(QObject* watched, QEvent* event)
{
    // ShortcutOverride is where a focused editor claims a key ahead of the shortcuts; only Ctrl+C
    // in the statement box is diverted.
    if (watched == MemoSQL && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_C)) {
        // Left unaccepted, the key goes to the window's shortcut.
        event->ignore();
        // Returning true keeps the event from the editor, which would otherwise accept the
        // override and copy only its selection.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFQuickSql::lancerSql()
{
    // Cleared first, so the log holds only this run's answer.
    MemoLog->clear();
    QStringList log;
    {
        // The wait cursor ends with this block, before the log is filled.
        WaitCursor wait;
        log = QuickSqlRunner(m_db).run(MemoSQL->toPlainText());
    }
    for (const QString& line : log)
        MemoLog->appendPlainText(line);
}

void TFQuickSql::effacerMemo()
{
    MemoSQL->clear();
}

void TFQuickSql::copierDansPressePapier()
{
    // Selecting everything shows what was copied; the clipboard gets the whole text whatever was
    // selected before.
    MemoSQL->selectAll();
    QApplication::clipboard()->setText(MemoSQL->toPlainText());
}
