/*
 * Maps each rights type from 1 to 20 to its printed code and its OAd share column through one
 * table.
 */
#include "statements/RightsTypes.h"

#include <array>

using namespace Qt::StringLiterals;

namespace rightstypes {

namespace {

struct Family {
    const char16_t* code;
    const char16_t* field;
};

// The entry for type n is at index n − 1. For example, type 3 gives "PHONO" and "QPPhono".
constexpr std::array<Family, kLast> kFamilies = {{
    {u"DEP", u"QPDep"},          {u"DRM", u"QPDrm"},           {u"PHONO", u"QPPhono"},
    {u"DIV", u"QPDivers"},       {u"ETR", u"QPEtranger"},      {u"PAP", u"QPPartitions"},
    {u"ALB", u"QPRecueils"},     {u"LIC", u"QPLicences"},      {u"ETDEP", u"QPEtDep"},
    {u"ETDRM", u"QPEtDrm"},      {u"ETPHO", u"QPEtPhono"},     {u"ETDIV", u"QPEtDivers"},
    {u"ETPAP", u"QPEtPartitions"}, {u"ETALB", u"QPEtRecueils"}, {u"ETLIC", u"QPEtLicences"},
    {u"A1", u"QPAutre1"},        {u"A2", u"QPAutre2"},         {u"A3", u"QPAutre3"},
    {u"A4", u"QPAutre4"},        {u"A5", u"QPAutre5"},
}};

bool known(int type)
{
    // The check keeps the index within the table; any other number gives empty text.
    return type >= kFirst && type <= kLast;
}

} // namespace

QString statementCode(int type)
{
    return known(type) ? QString::fromUtf16(kFamilies[type - 1].code) : QString();
}

QString shareField(int type)
{
    return known(type) ? QString::fromUtf16(kFamilies[type - 1].field) : QString();
}

bool isForeign(int type)
{
    // Types 9 to 15 are the entries ETDEP through ETLIC in the table.
    return type >= 9 && type <= 15;
}

} // namespace rightstypes
