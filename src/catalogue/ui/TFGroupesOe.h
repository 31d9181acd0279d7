#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SqlGridModel;

// "Gestion des groupes d'oeuvres": the groups by name with their cards, and
// the batch association of every work of a rights holder with a group.
class TFGroupesOe final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFGroupesOe(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // The size it first opens at, also inside the main window's area.
    QSize sizeHint() const override { return {460, 520}; }

    // "GROUPESOE": re-read when a group card closes.
    QString listKind() const override;
    // Re-reads the groups and the group picker, keeping the current group.
    void refresh() override;

    // "Ajouter": a group "Nouveau groupe", stored, its card opened.
    void ajouter();
    // "Modifier" and double-click: the card of the current group.
    void modifier();
    // "Dupliquer": "Dupli_" + name holding the same works, made current.
    void dupliquer();
    // The delete button: the group and its links, after Yes; the works stay.
    void supprimer();
    // "Supprimer les oeuvres du groupe (DANGER !)": the works themselves,
    // after Yes; the group and its links stay.
    void supprimerOeuvres();
    // "Lancer": every work of the chosen holder into the chosen group.
    void lancer();

    // The number of the group on the current row; -1 when none.
    int currentGroupId() const;
    // Makes the group current; false when it is not listed.
    bool selectGroup(int groupId);

    DataGrid* grid() const { return m_grid; }
    QTabWidget* tabs() const { return m_tabs; }
    QAction* deleteWorksAction() const { return m_deleteWorks; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* refreshButton() const { return m_refresh; }
    // "Associer par lot": the holder is chosen by typing or picking a name,
    // the group by picking its name.
    QComboBox* holderChoice() const { return m_holders; }
    QComboBox* groupChoice() const { return m_groups; }
    QPushButton* lancerButton() const { return m_lancer; }
    // The key of the holder the picker designates; empty when none.
    QString chosenHolder() const;
    // The number of the group the picker designates; -1 when none.
    int chosenGroup() const;
    // Fills the holder picker now (done each time its tab is shown).
    void loadHolders();

private:
    QWidget* buildGroupsTab();
    QWidget* buildBatchTab();
    void loadGroupChoices();
    void showGridMenu(const QPoint& pos);
    void batchTabShown();
    void updateLancer();
    QString currentGroupName() const;

    Database& m_db;
    Prompter& m_prompter;
    QTabWidget* m_tabs = nullptr;
    SqlGridModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_refresh = nullptr;
    QAction* m_deleteWorks = nullptr;
    QComboBox* m_holders = nullptr;
    QComboBox* m_groups = nullptr;
    QPushButton* m_lancer = nullptr;
    QLabel* m_batchResult = nullptr;
};
