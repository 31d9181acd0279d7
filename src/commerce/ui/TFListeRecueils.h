#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QPushButton;
class SqlGridModel;

// "Liste des recueils": the song books, from which their cards open.
class TFListeRecueils final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    // windows: the main window's area, where the cards open.
    TFListeRecueils(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {620, 440}; }

    // "RECUEILS": re-read when a card closes.
    QString listKind() const override;
    void refresh() override;

    // "Ajouter": a card on a new song book.
    void ajouter();
    // "Modifier" and double-click: the card of the current song book.
    void modifier();
    // "Supprimer": the song book and its attachments after Yes; the works stay.
    void supprimer();

    // The number of the song book on the current row; 0 when none.
    int currentId() const;
    bool selectSongBook(int id);

    DataGrid* grid() const { return m_grid; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
};
