#pragma once

#include "core/ui/config/SettingsGridTab.h"

class Database;
class Prompter;
class SettingsTableModel;

// A list of the commercial management whose rows are edited in the grid
// itself (the depots, the movement types). Closing it while a row is being
// edited or added asks its question: Yes stores the row and closes, No
// drops it and closes, Cancel keeps the window open with the row as it is.
class InPlaceListWindow : public SettingsGridTab {
    Q_OBJECT

public:
    InPlaceListWindow(SettingsTableModel* model, const QStringList& captions, Prompter& prompter,
                      QString closeQuestion, QWidget* parent = nullptr);

    // "&Modifier": edits the current cell.
    void modifier();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Prompter& m_prompter;
    QString m_closeQuestion;
};

// "Liste des dépôts".
class TFGesCoListeDepots final : public InPlaceListWindow {
    Q_OBJECT

public:
    TFGesCoListeDepots(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {560, 400}; }
};

// "Liste des types de mouvements".
class TFGesCoListeTypesMvts final : public InPlaceListWindow {
    Q_OBJECT

public:
    TFGesCoListeTypesMvts(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {820, 360}; }
};
