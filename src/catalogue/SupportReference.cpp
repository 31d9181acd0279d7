#include "catalogue/SupportReference.h"

using namespace Qt::StringLiterals;

namespace {

QString partCondition(const QString& column, const QString& value, QVariantList& params)
{
    if (value.isEmpty())
        return u"("_s + column + u" IS NULL OR "_s + column + u" = '')"_s;
    params << value;
    return column + u" = ?"_s;
}

} // namespace

QString SupportReference::condition(const QString& alias, QVariantList& params) const
{
    // Two statements: the prefix's value must be bound before the suffix's.
    const QString prefixCondition = partCondition(alias + u".refprefixe"_s, prefix, params);
    return prefixCondition + u" AND "_s + partCondition(alias + u".refsuffixe"_s, suffix, params);
}

namespace supportsql {

QString sameReference(const QString& left, const QString& right)
{
    return u"COALESCE("_s + left + u".refprefixe, '') = COALESCE("_s + right + u".refprefixe, '') AND COALESCE("_s
        + left + u".refsuffixe, '') = COALESCE("_s + right + u".refsuffixe, '')"_s;
}

QString joinedReference(const QString& alias)
{
    return u"COALESCE("_s + alias + u".refprefixe, '') || COALESCE("_s + alias + u".refsuffixe, '')"_s;
}

} // namespace supportsql
