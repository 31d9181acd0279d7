/*
 * Turns the command-line arguments into StartupParameters: each argument is tried against "local"
 * and then each known prefix in turn, the first match wins, and anything unmatched goes to others
 * in its original order.
 */
#include "core/StartupParameters.h"

using namespace Qt::StringLiterals;

namespace {

// Writes value only when the prefix matches, so a failed test leaves the caller's value untouched.
bool takeValue(const QString& argument, const QString& prefix, QString& value)
{
    if (!argument.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    value = argument.mid(prefix.size());
    return true;
}

} // namespace

StartupParameters StartupParameters::parse(const QStringList& arguments)
{
    StartupParameters p;
    for (const QString& argument : arguments) {
        QString value;
        if (argument.compare(u"local"_s, Qt::CaseInsensitive) == 0) {
            p.local = true;
        } else if (takeValue(argument, u"db="_s, value)) {
            p.alias = value;
        } else if (takeValue(argument, u"srv="_s, value)) {
            p.server = value;
        } else if (takeValue(argument, u"ram="_s, value)) {
            // A later argument of the same kind overwrites an earlier one; "RAM=512" gives 512,
            // while "ram=abc" or "ram=" gives 0, the engine default.
            bool ok = false;
            const int megabytes = value.toInt(&ok);
            p.ramMegabytes = ok ? megabytes : 0;
        } else if (takeValue(argument, u"dir="_s, value)) {
            p.directory = value;
        } else {
            p.others << argument;
        }
    }
    return p;
}
