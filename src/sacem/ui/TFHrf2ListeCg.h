#pragma once

#include "commerce/ui/InPlaceListWindow.h"
#include "core/ui/ListWindowManager.h"

class Database;
class Prompter;

// "Liste des contrats généraux": the contracts edited in the grid itself.
// Closing it while a contract is being edited or added asks whether to save
// it.
class TFHrf2ListeCg final : public InPlaceListWindow, public RefreshableList {
    Q_OBJECT

public:
    TFHrf2ListeCg(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {900, 460}; }

    // "Imprimer": the preview of the list.
    void imprimer();

    QString listKind() const override;
    void refresh() override;

private:
    Database& m_db;
    Prompter& m_prompter;
};
