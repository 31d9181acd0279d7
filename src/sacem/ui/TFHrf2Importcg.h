#pragma once

#include <QWidget>

class Database;
class Prompter;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Import des contrats Généraux": loads SACEM's general-contracts file
// (CGP1); contracts of a code already known are replaced.
class TFHrf2Importcg final : public QWidget {
    Q_OBJECT

public:
    TFHrf2Importcg(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {560, 220}; }

    void importer();

    QLineEdit* fileField() const { return m_file; }
    QPushButton* importButton() const { return m_import; }
    QLabel* counters() const { return m_counters; }

private:
    void chooseFile();

    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_import;
    QProgressBar* m_bar;
    QLabel* m_counters;
};
