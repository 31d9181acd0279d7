/*
 * Converts the bound values to one QVariant each, in order, giving the variant that binding the
 * same C++ value directly would have made.
 */
#include "core/SqlValues.h"

QVariantList SqlValues::toVariants() const
{
    QVariantList variants;
    variants.reserve(values_.size());
    for (const Value& value : values_) {
        switch (value.kind) {
        case Kind::Null:
            variants << QVariant();
            break;
        case Kind::Text:
            variants << *value.text;
            break;
        case Kind::TextOrEmpty:
            // A null text becomes a non-null empty QString, so it binds as '' and not NULL; any
            // other text is kept as is.
            variants << (value.text->isNull() ? QString(QLatin1StringView("")) : *value.text);
            break;
        case Kind::Bool:
            variants << (value.integer != 0);
            break;
        case Kind::Int:
            // Narrowed back to int so the variant's type is Int, as for the int that was bound.
            variants << int(value.integer);
            break;
        case Kind::LongLong:
            variants << value.integer;
            break;
        case Kind::Double:
            variants << value.real;
            break;
        }
    }
    return variants;
}
