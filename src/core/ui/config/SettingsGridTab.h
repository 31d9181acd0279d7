#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QTableView;
class SettingsDelegate;
class SettingsTableModel;

// The commands of a grid tab: "Nouvelle ..." and "Supprimer ...", as push
// buttons under the grid or as a tool bar above it.
struct GridTabCommands {
    QString newCaption;
    QString deleteCaption;
    bool newEnabled = true;
    bool toolBar = false;
};

// A tab of the settings window that edits one table in a grid.
class SettingsGridTab : public QWidget {
    Q_OBJECT
public:
    SettingsGridTab(SettingsTableModel* model, const QStringList& captions, const GridTabCommands& commands,
                    QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    SettingsTableModel* model() const { return m_model; }
    SettingsDelegate* delegate() const { return m_delegate; }

    // Appends an empty row and puts the cursor in its first field.
    void addNew();
    // Deletes the current row once the user agreed.
    void deleteCurrent();

protected:
    void addButton(QPushButton* button);
    void setSidePanel(QWidget* panel);

private:
    SettingsTableModel* m_model;
    QTableView* m_grid;
    SettingsDelegate* m_delegate = nullptr;
    QHBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};
