#pragma once

#include "catalogue/ContractGenerator.h"

#include <QDialog>

class Database;
class Prompter;
class QPlainTextEdit;
class QPushButton;

// "Création automatique de contrats": runs the contract generator on one
// work and shows its report (tab "Rapport d'erreur") until "Ok".
class TFContratsAuto : public QDialog {
    Q_OBJECT

public:
    TFContratsAuto(Database& db, Prompter& prompter, const QString& cocv, ContractGenerator::Folders folders,
                   QWidget* parent = nullptr);

    // Writes the documents; false when the user would not overwrite those
    // already there, in which case the window has nothing to show.
    bool generate();

    QPlainTextEdit* reportText() const { return m_report; }
    QPushButton* BOk() const { return m_ok; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_cocv;
    ContractGenerator::Folders m_folders;
    QPlainTextEdit* m_report;
    QPushButton* m_ok;
};
