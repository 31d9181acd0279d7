#pragma once

#include <QWidget>

class Database;
class Prompter;
class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class SalesFileField;

// "Import des ventes Europa": "Simuler" reports the rows without writing;
// "Importer" is enabled by a simulation without error, or by ticking
// "Ignorer les erreurs et importer le fichier ?". Changing the file or the
// date after a simulation asks for a new one.
class TFImportVentesEuropa final : public QWidget {
    Q_OBJECT

public:
    TFImportVentesEuropa(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {620, 480}; }

    void simuler();
    void importer();

    SalesFileField* fileField() const { return m_file; }
    QDateEdit* dateField() const { return m_date; }
    QPushButton* simulateButton() const { return m_simulate; }
    QPlainTextEdit* memo() const { return m_memo; }
    QCheckBox* ignoreErrorsBox() const { return m_ignore; }
    QPushButton* importButton() const { return m_import; }

private:
    void run(bool write);
    void inputsChanged();
    void updateImportButton();

    Database& m_db;
    Prompter& m_prompter;
    SalesFileField* m_file;
    QDateEdit* m_date;
    QPushButton* m_simulate;
    QPlainTextEdit* m_memo;
    QCheckBox* m_ignore;
    QPushButton* m_import;
    bool m_cleanSimulation = false;
};
