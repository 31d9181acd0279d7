#include "core/report/Report.h"

#include "core/FrenchFormat.h"
#include "core/grid/GridValueFormat.h"

using namespace Qt::StringLiterals;

ReportElement ReportElement::label(const QRectF& mm, const QString& text, Qt::Alignment alignment)
{
    ReportElement e;
    e.rect = mm;
    e.text = text;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::value(const QRectF& mm, const QString& field, const QString& format,
                                   Qt::Alignment alignment)
{
    ReportElement e;
    e.rect = mm;
    e.field = field;
    e.format = format;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::box(const QRectF& mm, qreal lineWidth, const QColor& fill, qreal cornerRadius)
{
    ReportElement e;
    e.kind = Kind::Box;
    e.rect = mm;
    e.lineWidth = lineWidth;
    e.fill = fill;
    e.cornerRadius = cornerRadius;
    return e;
}

ReportElement ReportElement::line(const QPointF& from, const QPointF& to, qreal lineWidth)
{
    ReportElement e;
    e.kind = Kind::Line;
    e.rect = QRectF(from, to);
    e.lineWidth = lineWidth;
    return e;
}

ReportElement ReportElement::picture(const QRectF& mm, const QString& filePath, Qt::Alignment alignment)
{
    ReportElement e;
    e.kind = Kind::Image;
    e.rect = mm;
    e.text = filePath;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::picture(const QRectF& mm, const QImage& image, Qt::Alignment alignment)
{
    ReportElement e;
    e.kind = Kind::Image;
    e.rect = mm;
    e.image = image;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::pageNumber(const QRectF& mm, PageScope scope, const QString& pattern,
                                        Qt::Alignment alignment)
{
    ReportElement e;
    e.kind = Kind::PageNumber;
    e.rect = mm;
    e.pageScope = scope;
    e.text = pattern;
    e.alignment = alignment;
    return e;
}

ReportBand& ReportBand::add(ReportElement element)
{
    elements.append(std::move(element));
    return *this;
}

QVariant ReportGroup::keyOf(const QVariantMap& row) const
{
    return key ? key(row) : row.value(keyField);
}

QSizeF PageSetup::paperSize() const
{
    const QSizeF portrait = QPageSize::size(size, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

qreal PageSetup::contentWidth() const
{
    return paperSize().width() - margins.left() - margins.right();
}

qreal PageSetup::contentBottom() const
{
    return paperSize().height() - margins.bottom();
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

ReportSection& Report::addSection(QList<QVariantMap> rows, QVariantMap sectionVariables)
{
    ReportSection section;
    section.rows = std::move(rows);
    section.variables = std::move(sectionVariables);
    sections.append(std::move(section));
    return sections.last();
}

const ReportBands& Report::bandsOf(const ReportSection& section) const
{
    return section.bands ? *section.bands : bands;
}

QFont Report::fontOf(const ReportElement& element) const
{
    QFont font(element.fontFamily.isEmpty() ? fontFamily : element.fontFamily);
    font.setPointSizeF(element.pointSize > 0 ? element.pointSize : fontSize);
    font.setBold(element.isBold);
    font.setItalic(element.isItalic);
    // Same glyph advances at every resolution, so that what the first pass
    // measured is what the second one paints.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

namespace reportformat {

bool isNumber(const QVariant& value)
{
    return gridformat::isNumber(value);
}

namespace {

bool isNumberPattern(const QString& format)
{
    return format.contains(u'0') || format.contains(u'#');
}

QString plainNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        QString text = QString::number(value.toDouble(), 'g', 15);
        return text.replace(u'.', u',');
    }
    return value.toString();
}

} // namespace

QString text(const QVariant& value, const QString& format, bool blankWhenZero)
{
    if (!value.isValid() || value.isNull())
        return {};
    QVariant number = value;
    // Engines may hand decimal columns over as text; a number pattern still
    // formats them as numbers.
    if (!isNumber(value) && value.typeId() == QMetaType::QString && isNumberPattern(format)) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            number = d;
    }
    if (isNumber(number)) {
        if (blankWhenZero && number.toDouble() == 0)
            return {};
        return format.isEmpty() ? plainNumber(number) : frenchformat::number(number.toDouble(), format);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format.isEmpty() ? frenchformat::date(value.toDate()) : value.toDate().toString(format);
    case QMetaType::QDateTime:
        return format.isEmpty() ? frenchformat::dateTime(value.toDateTime())
                                : value.toDateTime().toString(format);
    case QMetaType::Bool:
        return value.toBool() ? u"Oui"_s : u"Non"_s;
    default:
        return value.toString();
    }
}

} // namespace reportformat
