#pragma once

#include "core/ui/GuiPrompter.h"

#include <QWidget>

class Database;
class Prompter;
class QTableWidget;

// "Informations fichiers": the row count of every table, read again each
// time the window is shown and on "Actualiser".
class TFInformationsFichiers final : public QWidget {
    Q_OBJECT

public:
    explicit TFInformationsFichiers(Database& db, QWidget* parent = nullptr);

    // Where a refused count is reported (message boxes by default).
    void setPrompter(Prompter& prompter) { m_prompter = &prompter; }

    void actualiser();
    QTableWidget* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Database& m_db;
    GuiPrompter m_guiPrompter;
    Prompter* m_prompter = &m_guiPrompter;
    QTableWidget* m_grid;
};
