#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One condition of a grid's filter. Conditions on several columns all apply.
struct GridFilter {
    enum class Kind {
        Contains, // the value's text appears in the cell, ignoring case and accents
        Equals,   // the cell holds exactly the value (a null value asks for empty cells)
    };

    QString field;
    Kind kind = Kind::Contains;
    QVariant value;

    static GridFilter contains(const QString& field, const QString& text) { return {field, Kind::Contains, text}; }
    static GridFilter equals(const QString& field, const QVariant& value) { return {field, Kind::Equals, value}; }

    friend bool operator==(const GridFilter&, const GridFilter&) = default;
};

using GridFilters = QList<GridFilter>;
