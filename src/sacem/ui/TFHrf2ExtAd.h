#pragma once

#include "core/ui/ListWindowManager.h"

#include <QStringList>
#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class SqlGridModel;

// "Ayants droit en attente": the rights holders of the holding tables.
// Catalogue holders dragged from the list of rights holders are copied in.
class TFHrf2ExtAd final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFHrf2ExtAd(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {760, 460}; }

    // "EXTAD": re-read when a card or a work card adopted a holder.
    QString listKind() const override;
    void refresh() override;

    int currentHolder() const; // 0 when none
    bool selectHolder(int id);

    void creer();
    void modifier();
    // After Yes; refused with the reason while the holder is used.
    void supprimer();
    // Catalogue holders (their keys) dropped on the list.
    int adoptHolders(const QStringList& keys);

    DataGrid* grid() const { return m_grid; }

private:
    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model;
    DataGrid* m_grid;
};
