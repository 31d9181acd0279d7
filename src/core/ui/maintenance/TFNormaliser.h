#pragma once

#include "core/ui/GuiPrompter.h"

#include <QDialog>

class Database;
class QProgressBar;
class QPushButton;

// "Normalisation des fiches": puts 0 where no percentage or quantity was
// entered, with a bar that advances after each statement.
class TFNormaliser final : public QDialog {
    Q_OBJECT

public:
    explicit TFNormaliser(Database& db, QWidget* parent = nullptr);

    // Where a refused statement is reported (message boxes by default).
    void setPrompter(Prompter& prompter) { m_prompter = &prompter; }

    // "Démarrer"
    void demarrer();
    QProgressBar* progressBar() const { return m_bar; }

private:
    Database& m_db;
    GuiPrompter m_guiPrompter;
    Prompter* m_prompter = &m_guiPrompter;
    QPushButton* BDemarrer;
    QProgressBar* m_bar;
};
