#pragma once

#include <QString>
#include <qnamespace.h>

class QWidget;

// Where a window was when it closed, kept per user under its own sub-key
// ("MainWindow", "ListeAD", "FicheAD"...): position, size and state. A window
// inside the main window's MDI area is placed through its sub-window frame.
class WindowPlacement {
public:
    // Stores the placement of the window now.
    static void save(QWidget* window, const QString& subKey);
    // Applies the stored placement; false when none is stored.
    static bool restore(QWidget* window, const QString& subKey);
    static bool isStored(const QString& subKey);
    // Moves (and shrinks when larger) a window in its normal state so that it
    // lies whole within its screen or its MDI area.
    static void keepWithinWorkspace(QWidget* window);

    // Restores the placement when the window is first shown (or applies
    // fallbackState when none is stored) and stores it when the window is
    // closed or hidden by the program.
    static void keep(QWidget* window, const QString& subKey,
                     Qt::WindowStates fallbackState = Qt::WindowNoState);

    // Removes every preference of the user (placements, grid layouts, last
    // entries). Windows that are open now do not write their placement back
    // when they close, so their next opening uses the built-in layout.
    static void resetAll();
    // Changes on each resetAll(); kept windows compare it with the one they
    // were opened under.
    static int generation();
};
