#pragma once

#include "commerce/ui/CommerceListWindow.h"

#include <functional>

// "Liste des mouvements". A product or a depot deleted since shows as
// empty cells; the movement stays.
class TFGesCoListeMvts final : public CommerceListWindow {
    Q_OBJECT

public:
    TFGesCoListeMvts(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {900, 480}; }

    // "Importer les droits" opens the import of the distributions floor,
    // which the program hands over when it binds the commands.
    static std::function<void()>& rightsImportOpener();

    QPushButton* importButton() const { return m_import; }
    QPushButton* refreshButton() const { return m_refresh; }

protected:
    void openCard(int id) override;
    void deleteRow(int id) override;

private:
    QPushButton* m_import;
    QPushButton* m_refresh;
};
