#pragma once

#include <QStyle>
#include <QWidget>

class Database;
class QAction;
class QPlainTextEdit;
class QToolBar;

// "Gestion SQL": the support technician's console. The statement box holds
// the SQL to run; the log box below tells what the database answered.
class TFQuickSql final : public QWidget {
    Q_OBJECT

public:
    explicit TFQuickSql(Database& db, QWidget* parent = nullptr);

    // "Lancer SQL": clears the log, runs the statement box, logs the answer.
    void lancerSql();
    // "Effacer Mémo": clears the statement box.
    void effacerMemo();
    // "Copier dans presse-papier": selects the whole statement and copies it.
    void copierDansPressePapier();

    QPlainTextEdit* statementBox() const { return MemoSQL; }
    QPlainTextEdit* logBox() const { return MemoLog; }
    QAction* action(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addTool(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                     QStyle::StandardPixmap icon);

    Database& m_db;
    QToolBar* m_toolBar;
    QPlainTextEdit* MemoSQL;
    QPlainTextEdit* MemoLog;
};
