#pragma once

#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"

#include <QStringList>
#include <optional>

class Database;
class DataGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SqlGridModel;

// "Fiche groupe": the name of one group of works and the works attached to
// it. Works are added by dragging them from the list of works onto the grid;
// nothing else can be dropped there.
class TFFicheGroupe final : public RecordCard, public RefreshableList {
    Q_OBJECT

public:
    TFFicheGroupe(Database& db, Prompter& prompter, int groupId, QWidget* parent = nullptr);

    int groupId() const { return m_groupId; }
    // The size it first opens at, also inside the main window's area.
    QSize sizeHint() const override { return {560, 500}; }

    // "GROUPESOE": the works are re-read when the group changed elsewhere
    // (a batch association, the works deleted); the name being typed stays.
    QString listKind() const override;
    void refresh() override;

    // Adds the works the group lacks and shows them; gives how many were added.
    int addWorks(const QStringList& cocvs);
    // "Détacher": the current work leaves the group, after Yes.
    void detacher();

    QLineEdit* nameEdit() const { return m_name; }
    QGroupBox* worksBox() const { return m_box; }
    DataGrid* worksGrid() const { return m_grid; }
    QPushButton* detachButton() const { return m_detach; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    void loadName();
    void reloadWorks();
    void openCurrentWork(int row);

    Database& m_db;
    Prompter& m_prompter;
    int m_groupId;
    QLineEdit* m_name = nullptr;
    QGroupBox* m_box = nullptr;
    SqlGridModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_detach = nullptr;
};
