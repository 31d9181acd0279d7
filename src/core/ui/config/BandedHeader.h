#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

class QTableView;

// A caption over several neighbouring columns ("Descriptif", "Logos").
struct GridBand {
    QString caption;
    int firstColumn = 0;
    int lastColumn = 0;
};

// A horizontal header of two rows: the bands above, the columns below.
// Columns outside every band take both rows.
class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BandedHeader(QWidget* parent = nullptr);

    void setBands(QList<GridBand> bands);
    const QList<GridBand>& bands() const { return m_bands; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const GridBand* bandOf(int logicalIndex) const;

    QList<GridBand> m_bands;
};

// Gives a grid a banded header (the grid keeps its model and settings).
void setGridBands(QTableView* grid, QList<GridBand> bands);
