/*
 * Stores and restores a grid's column layout as parallel string lists under the grid's sub-key.
 * save writes one entry per column in every list. load rebuilds the columns in their stored order
 * from the declared GridColumn list, keeps built-in values wherever a stored entry is missing or
 * unreadable, and then appends the declared columns it did not find.
 */
#include "core/grid/GridLayout.h"

#include "core/Preferences.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Value names inside a grid's sub-key.
const QString fieldsName = u"Champs"_s;
const QString widthsName = u"Largeurs"_s;
const QString visibleName = u"Visibles"_s;
const QString alignmentsName = u"Alignements"_s;
const QString summariesName = u"Totaux"_s;
const QString sortFieldName = u"Tri"_s;
const QString sortOrderName = u"Ordre"_s;

// Right is tested before centre, so an alignment with both flags is stored as "D"; anything else
// is stored as "G".
QString alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return u"D"_s;
    if (alignment & Qt::AlignHCenter)
        return u"C"_s;
    return u"G"_s;
}

// An empty or unknown name keeps the fallback, which is the column's built-in alignment.
Qt::Alignment alignmentFromName(const QString& name, Qt::Alignment fallback)
{
    if (name == u"D")
        return Qt::AlignRight | Qt::AlignVCenter;
    if (name == u"C")
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (name == u"G")
        return Qt::AlignLeft | Qt::AlignVCenter;
    return fallback;
}

GridLayout::Column builtInColumn(const GridColumn& c)
{
    return {c.field, c.width, c.visible, c.alignment, c.summary.kind};
}

} // namespace

GridLayout GridLayout::builtIn(const QList<GridColumn>& columns)
{
    GridLayout layout;
    for (const GridColumn& c : columns)
        layout.columns << builtInColumn(c);
    return layout;
}

// Fields are compared without case, and the first match is returned.
const GridLayout::Column* GridLayout::find(const QString& field) const
{
    for (const Column& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::optional<GridLayout> GridLayout::load(const QString& subKey, const QList<GridColumn>& columns)
{
    // The stored field list decides whether a layout exists at all; the other lists may be shorter
    // and only add to it.
    const QVariant storedFields = Preferences::value(subKey, fieldsName);
    if (!storedFields.isValid())
        return std::nullopt;
    const QStringList fields = storedFields.toStringList();
    const QStringList widths = Preferences::value(subKey, widthsName).toStringList();
    const QStringList visible = Preferences::value(subKey, visibleName).toStringList();
    const QStringList alignments = Preferences::value(subKey, alignmentsName).toStringList();
    const QStringList summaries = Preferences::value(subKey, summariesName).toStringList();

    GridLayout layout;
    // For example, stored fields "b", "a", "x" against declared columns "a", "b", "c" give b, a,
    // then c appended with its built-in values, and "x" is dropped.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto declared = std::find_if(columns.begin(), columns.end(), [&](const GridColumn& c) {
            return c.field.compare(fields.at(i), Qt::CaseInsensitive) == 0;
        });
        // A stored field the grid no longer declares is skipped, and so is a repeat of a field
        // already placed, which keeps each field to one column.
        if (declared == columns.end() || layout.find(declared->field))
            continue;
        // The declared spelling of the field is used, whatever case the stored one had.
        Column c = builtInColumn(*declared);
        bool ok = false;
        // A missing entry gives an empty string whose toInt fails, so the built-in width stays; a
        // zero or negative width also keeps it.
        if (const int width = widths.value(i).toInt(&ok); ok && width > 0)
            c.width = width;
        // Only "0" hides a column; any other stored text shows it.
        if (i < visible.size())
            c.visible = visible.at(i) != u"0";
        c.alignment = alignmentFromName(alignments.value(i), c.alignment);
        if (const auto kind = GridSummary::fromStoredName(summaries.value(i)))
            c.summary = *kind;
        layout.columns << c;
    }
    for (const GridColumn& declared : columns)
        if (!layout.find(declared.field))
            layout.columns << builtInColumn(declared);

    const QString sortField = Preferences::value(subKey, sortFieldName).toString();
    // The sort is restored only when its field is still a column, so an empty or dropped field
    // leaves the layout unsorted; anything but "D" reads as ascending.
    if (layout.find(sortField)) {
        layout.sortField = layout.find(sortField)->field;
        layout.sortOrder = Preferences::value(subKey, sortOrderName).toString() == u"D" ? Qt::DescendingOrder
                                                                                       : Qt::AscendingOrder;
    }
    return layout;
}

void GridLayout::save(const QString& subKey) const
{
    QStringList fields;
    QStringList widths;
    QStringList visible;
    QStringList alignments;
    QStringList summaries;
    for (const Column& c : columns) {
        fields << c.field;
        widths << QString::number(c.width);
        visible << (c.visible ? u"1"_s : u"0"_s);
        alignments << alignmentName(c.alignment);
        summaries << GridSummary::storedName(c.summary);
    }
    Preferences::setValue(subKey, fieldsName, fields);
    Preferences::setValue(subKey, widthsName, widths);
    Preferences::setValue(subKey, visibleName, visible);
    Preferences::setValue(subKey, alignmentsName, alignments);
    Preferences::setValue(subKey, summariesName, summaries);
    Preferences::setValue(subKey, sortFieldName, sortField);
    // Ascending is written as "C", which load reads back as ascending because it is not "D".
    Preferences::setValue(subKey, sortOrderName, sortOrder == Qt::DescendingOrder ? u"D"_s : u"C"_s);
}
