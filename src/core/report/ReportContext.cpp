#include "core/report/ReportContext.h"

using namespace Qt::StringLiterals;

namespace {

const QVariantMap& emptyRow()
{
    static const QVariantMap empty;
    return empty;
}

const ReportSection& emptySection()
{
    static const ReportSection empty;
    return empty;
}

} // namespace

ReportContext::ReportContext(const Report& report, const ReportPosition& position)
    : m_report(report), m_position(position)
{
}

const ReportSection& ReportContext::section() const
{
    if (m_position.section >= 0 && m_position.section < m_report.sections.size())
        return m_report.sections.at(m_position.section);
    return emptySection();
}

int ReportContext::sectionCount() const
{
    return std::max(1, int(m_report.sections.size()));
}

const QVariantMap& ReportContext::row() const
{
    const QList<QVariantMap>& rows = section().rows;
    if (m_position.row >= 0 && m_position.row < rows.size())
        return rows.at(m_position.row);
    return emptyRow();
}

QVariant ReportContext::value(const QString& name) const
{
    const QVariantMap& current = row();
    auto it = current.constFind(name);
    if (it != current.cend())
        return *it;
    const QVariantMap& sectionVariables = section().variables;
    it = sectionVariables.constFind(name);
    if (it != sectionVariables.cend())
        return *it;
    return m_report.variables.value(name);
}

int ReportContext::count() const
{
    return std::max(0, m_position.last - m_position.first + 1);
}

double ReportContext::sum(const QString& field) const
{
    const QList<QVariantMap>& rows = section().rows;
    double total = 0;
    const int last = std::min(m_position.last, int(rows.size()) - 1);
    for (int i = std::max(0, m_position.first); i <= last; ++i)
        total += rows.at(i).value(field).toDouble();
    return total;
}

double ReportContext::sectionSum(const QString& field) const
{
    double total = 0;
    for (const QVariantMap& r : section().rows)
        total += r.value(field).toDouble();
    return total;
}

int ReportContext::pageNumber(PageScope scope) const
{
    return scope == PageScope::Report ? m_position.page : m_position.sectionPage;
}

int ReportContext::pageCount(PageScope scope) const
{
    return scope == PageScope::Report ? m_position.pageCount : m_position.sectionPageCount;
}

QString reportElementText(const ReportElement& element, const ReportContext& context)
{
    if (element.kind == ReportElement::Kind::PageNumber) {
        const QString pattern = element.text.isEmpty() ? u"Page %1 sur %2"_s : element.text;
        return pattern.arg(context.pageNumber(element.pageScope)).arg(context.pageCount(element.pageScope));
    }
    if (element.compute)
        return element.compute(context);
    if (!element.field.isEmpty())
        return reportformat::text(context.value(element.field), element.format, element.blankWhenZero);
    return element.text;
}
