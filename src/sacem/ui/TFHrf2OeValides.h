#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>
#include <functional>

class Database;
class DataGrid;
class Prompter;
class QPushButton;
class SqlGridModel;

// "Liste des oeuvres retournées par la SACEM": the waiting works that came
// back with their SACEM code, and the shares of the current one in the card
// of the holding tables.
class TFHrf2OeValides final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    // Opens the card of a waiting work (ExtOE.id) on its shares; the list
    // only offers it when it is given.
    using ShareOpener = std::function<void(int extOeId)>;

    TFHrf2OeValides(Database& db, Prompter& prompter, ShareOpener openShares, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {860, 440}; }
    QString listKind() const override;
    void refresh() override;

    // "Parts de l'oeuvre"
    void ouvrirParts();

    int currentId() const;
    DataGrid* grid() const { return m_grid; }
    QPushButton* BParts() const { return m_shares; }

private:
    Database& m_db;
    Prompter& m_prompter;
    ShareOpener m_openShares;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QPushButton* m_shares;
};
