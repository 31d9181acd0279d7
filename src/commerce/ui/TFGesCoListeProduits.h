#pragma once

#include "commerce/ui/CommerceListWindow.h"

// "Liste des produits", from which the product cards open.
class TFGesCoListeProduits final : public CommerceListWindow {
    Q_OBJECT

public:
    TFGesCoListeProduits(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {700, 440}; }

protected:
    void openCard(int id) override;
    void deleteRow(int id) override;
};
