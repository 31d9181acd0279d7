#pragma once

#include <QDialog>

class TDM;

// "A propos du Lirado 7": product, version, release date, database library,
// server and alias. A click on the picture closes it.
class TFAbout final : public QDialog {
    Q_OBJECT

public:
    explicit TFAbout(const TDM& dm, QWidget* parent = nullptr);
};
