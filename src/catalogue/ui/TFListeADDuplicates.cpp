#include "catalogue/ui/TFListeADDuplicates.h"

#include "catalogue/RightsHolders.h"
#include "core/Database.h"
#include "core/report/ReportContext.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Liste des ayants droit en doublon"_s;
constexpr qreal kKeyWidth = 35;

bool startsGroup(const ReportContext& context)
{
    const int row = context.rowIndex();
    const QList<QVariantMap>& rows = context.section().rows;
    return row <= 0 || rows.at(row - 1).value(u"codecle"_s) != rows.at(row).value(u"codecle"_s);
}

} // namespace

Report duplicateKeysReport(Database& db)
{
    const SqlSelect select = rightsholders::duplicateKeys();
    QList<QVariantMap> rows;
    QSqlQuery query = db.select(select.sql, select.params);
    while (query.next())
        rows.append({{u"codecle"_s, query.value(0).toString()}, {u"nom"_s, query.value(1).toString()}});

    Report report;
    report.title = kTitle;
    const qreal width = report.page.contentWidth();

    ReportBand title(12);
    title.add(ReportElement::label({0, 0, width, 9}, kTitle, Qt::AlignHCenter | Qt::AlignVCenter).bold().size(14));
    report.bands.titles << title;

    ReportBand headings(7);
    headings.add(ReportElement::label({0, 0, kKeyWidth, 6}, u"Code clé"_s).bold());
    headings.add(ReportElement::label({kKeyWidth, 0, width - kKeyWidth, 6}, u"Nom"_s).bold());
    headings.add(ReportElement::line({0, 6.5}, {width, 6.5}, 0.3));
    report.bands.columnHeaders << headings;

    ReportBand detail(5);
    detail.add(ReportElement::value({0, 0, kKeyWidth, 5}, u"codecle"_s).when(startsGroup));
    detail.add(ReportElement::value({kKeyWidth, 0, width - kKeyWidth, 5}, u"nom"_s));
    report.bands.details << detail;

    ReportGroup byKey;
    byKey.keyField = u"codecle"_s;
    ReportBand rule(2);
    rule.add(ReportElement::line({0, 1}, {width, 1}, 0.2));
    byKey.footers << rule;
    report.bands.groups << byKey;

    ReportBand footer(6);
    footer.add(ReportElement::computed(
        {0, 1, width, 5},
        [](const ReportContext& context) -> QString {
            return u"Page "_s + QString::number(context.pageNumber(PageScope::Report));
        },
        Qt::AlignRight | Qt::AlignVCenter));
    report.bands.pageFooters << footer;

    report.addSection(rows);
    return report;
}
