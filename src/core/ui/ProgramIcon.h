#pragma once

#include <QIcon>

// The program's icon, drawn rather than shipped as a file: a deep blue disc
// with a white eighth note and the two L of the name. Set once on the
// application, it marks every window and dialog.
QIcon programIcon();
