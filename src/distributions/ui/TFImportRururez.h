#pragma once

#include <QWidget>

class Database;
class Prompter;
class QDateEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SalesFileField;

// "Import des droits commerciaux": every row of the workbook becomes a
// movement, or none does when a row is wrong.
class TFImportRururez final : public QWidget {
    Q_OBJECT

public:
    TFImportRururez(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {600, 440}; }

    void importer();

    SalesFileField* fileField() const { return m_file; }
    QDateEdit* dateField() const { return m_date; }
    QPushButton* importButton() const { return m_import; }
    QProgressBar* progressBar() const { return m_bar; }
    QPlainTextEdit* memo() const { return m_memo; }

private:
    Database& m_db;
    Prompter& m_prompter;
    SalesFileField* m_file;
    QDateEdit* m_date;
    QPushButton* m_import;
    QProgressBar* m_bar;
    QPlainTextEdit* m_memo;
};
