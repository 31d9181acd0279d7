#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class DataGrid;
class Database;
class Prompter;
class QCheckBox;
class QPushButton;
class SqlGridModel;
class QStandardItemModel;

// "Oeuvres": the works in which the holder has a share. The query runs the
// first time the tab is shown, not when the card opens.
class HolderWorksTab : public QWidget {
    Q_OBJECT
public:
    HolderWorksTab(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    void setHolderKey(const QString& key) { m_key = key; }
    // Runs the query unless it already ran.
    void open();
    bool isOpen() const { return m_model != nullptr; }
    DataGrid* grid() const { return m_grid; }
    // The code of the current work; empty when there is none.
    QString currentCocv() const;

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_key;
    DataGrid* m_grid;
    SqlGridModel* m_model = nullptr;
};

// "Groupe": the group box of the holder and, when it is ticked, the members
// of his group and the holders that could join it. The lists are read only
// once the tab is shown, and again after each change.
class HolderGroupTab : public QWidget {
    Q_OBJECT
public:
    // groupBox: the card's IsGroupeAd field, laid out on this tab.
    HolderGroupTab(Database& db, Prompter& prompter, QCheckBox* groupBox, QWidget* parent = nullptr);

    void setHolderKey(const QString& key) { m_key = key; }
    // The tab is shown: the lists open when the box is ticked.
    void open();
    // Closes both lists and opens them again when the box is still ticked,
    // each with the cursor on the row index it had.
    void refreshLists();
    bool listsOpen() const { return m_members != nullptr; }

    DataGrid* membersGrid() const { return m_membersGrid; }
    DataGrid* outsidersGrid() const { return m_outsidersGrid; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

    void ajouter();
    void retirer();

private:
    void closeLists();
    void openLists();
    QString keyAt(DataGrid* grid, SqlGridModel* model) const;

    Database& m_db;
    Prompter& m_prompter;
    QCheckBox* m_groupBox;
    QString m_key;
    bool m_shown = false;
    DataGrid* m_membersGrid;
    DataGrid* m_outsidersGrid;
    QStandardItemModel* m_closed;
    SqlGridModel* m_members = nullptr;
    SqlGridModel* m_outsiders = nullptr;
    QPushButton* m_add;
    QPushButton* m_remove;
};
