#include "core/ui/config/BandedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A band's caption is centred over all its columns: any resize moves it.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

void BandedHeader::setBands(QList<GridBand> bands)
{
    m_bands = std::move(bands);
    updateGeometry();
    viewport()->update();
}

QSize BandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!m_bands.isEmpty())
        size.setHeight(size.height() * 2);
    return size;
}

const GridBand* BandedHeader::bandOf(int logicalIndex) const
{
    for (const GridBand& band : m_bands) {
        if (logicalIndex >= band.firstColumn && logicalIndex <= band.lastColumn)
            return &band;
    }
    return nullptr;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const GridBand* band = bandOf(logicalIndex);
    if (!band) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int half = rect.height() / 2;
    const int left = sectionViewportPosition(band->firstColumn);
    const int right = sectionViewportPosition(band->lastColumn) + sectionSize(band->lastColumn);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, rect.top(), right - left, half);
    option.section = logicalIndex;
    option.text = band->caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half));
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half),
                              logicalIndex);
}

void setGridBands(QTableView* grid, QList<GridBand> bands)
{
    auto* header = qobject_cast<BandedHeader*>(grid->horizontalHeader());
    if (!header) {
        QHeaderView* old = grid->horizontalHeader();
        header = new BandedHeader(grid);
        header->setStretchLastSection(old->stretchLastSection());
        grid->setHorizontalHeader(header);
    }
    header->setBands(std::move(bands));
}
