#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class DataGrid;

// The strip above the closing grid that groups its columns under a caption
// ("Avant", "Après"), kept over its columns while they are resized, moved or
// scrolled. It sits in the window's layout right above the grid.
class ClosingGridBands final : public QWidget {
    Q_OBJECT

public:
    struct Band {
        QString caption;
        QList<int> columns; // grid columns
    };

    ClosingGridBands(DataGrid* grid, QList<Band> bands, QWidget* parent);
    QSize sizeHint() const override;

    // Where a band is drawn, in the strip's coordinates; empty when none of
    // its columns is shown.
    QRect bandRect(int band) const;
    const QList<Band>& bands() const { return m_bands; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid* m_grid;
    QList<Band> m_bands;
};
