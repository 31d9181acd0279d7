#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>
#include <optional>

class Database;
class DataGrid;
class Prompter;
class QPushButton;
class SqlGridModel;
class TFSaisieAnteriorites;

// "Liste des antériorités": every prior balance, with its entry window and
// its deletion.
class TFListeAnteriorites final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeAnteriorites(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {760, 460}; }

    // "ANTERIORITES": re-read when an entry window closes.
    QString listKind() const override;
    void refresh() override;

    // "Nouvelle Antériorité": an empty entry window.
    TFSaisieAnteriorites* nouvelle();
    // "Modifier Antériorité" and double-click: the current prior balance.
    TFSaisieAnteriorites* modifier();
    // "Supprimer Antériorité ": the current prior balance and its lines, after Yes.
    void supprimer();

    // The id on the current row; none when the list is empty.
    std::optional<int> currentId() const;
    bool selectId(int id);

    DataGrid* grid() const { return m_grid; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    TFSaisieAnteriorites* openCard(std::optional<int> id);

    Database& m_db;
    Prompter& m_prompter;
    SqlGridModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};
