#include "core/SqliteFunctions.h"

#include "core/TextFolding.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <string>

namespace {

QString argumentText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void returnText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void pointsVirgules(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString text = argumentText(argv[0]).left(30);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    returnText(context, text);
}

// The Latin-1 letters U+00C0 to U+00FF folded as foldForSearch() folds them;
// 0 marks a character that only changes case (or not at all).
const char kLatin1Plain[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0-CF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   0,   // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y', // F0-FF
};

// Folds UTF-8 text byte by byte, the way searches compare names. Names are
// almost all ASCII or Latin-1 letters, and this runs once per row of a
// search: it must cost next to nothing. False for any other character, which
// takes the slower general path.
bool foldLatinUtf8(const unsigned char* text, int size, std::string& out)
{
    out.clear();
    out.reserve(size_t(size) + 4);
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (i + 1 >= size)
            return false;
        const unsigned char next = text[i + 1];
        const unsigned code = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
        if (c == 0xC3 && code >= 0xC0) {
            if (code == 0xC6 || code == 0xE6) {
                out += "ae";
            } else if (const char plain = kLatin1Plain[code - 0xC0]) {
                out += plain;
            } else {
                // Same letter in lower case (U+00D0 -> U+00F0...), or a sign.
                const unsigned lower = (code >= 0xC0 && code <= 0xDE && code != 0xD7) ? code + 0x20 : code;
                out += char(0xC0 | (lower >> 6));
                out += char(0x80 | (lower & 0x3F));
            }
        } else if (c == 0xC5 && (code == 0x152 || code == 0x153)) {
            out += "oe";
        } else if (c == 0xC5 && code == 0x178) {
            out += 'y';
        } else {
            return false;
        }
        ++i;
    }
    return true;
}

void fold(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    thread_local std::string folded;
    const auto* text = sqlite3_value_text(argv[0]);
    if (foldLatinUtf8(text, sqlite3_value_bytes(argv[0]), folded)) {
        sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
        return;
    }
    returnText(context, foldForSearch(argumentText(argv[0])));
}

// LIKE over folded texts: "%" any run, "_" one character, and the escape
// character (0 for none) taking the next one literally. Both texts are folded
// already.
bool likeMatches(const std::string& pattern, const std::string& text, char escape)
{
    const auto charLength = [](unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; };
    size_t p = 0;
    size_t t = 0;
    size_t starP = std::string::npos;
    size_t starT = 0;
    while (t < text.size()) {
        if (escape && p + 1 < pattern.size() && pattern[p] == escape) {
            if (pattern[p + 1] == text[t]) {
                p += 2;
                ++t;
                continue;
            }
            if (starP == std::string::npos)
                return false;
            p = starP + 1;
            t = ++starT;
        } else if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == '_') {
            ++p;
            t += size_t(charLength((unsigned char)text[t]));
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

void foldInto(sqlite3_value* value, std::string& out)
{
    const auto* text = sqlite3_value_text(value);
    if (!foldLatinUtf8(text, sqlite3_value_bytes(value), out))
        out = foldForSearch(argumentText(value)).toStdString();
}

void deleteFoldedPattern(void* pattern)
{
    delete static_cast<std::string*>(pattern);
}

// The LIKE operator of the connection: ignores case and accents, folding the
// text as it reads it (a search costs what a plain LIKE costs). The folded
// pattern is kept for the whole statement.
void foldedLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        if (!e || sqlite3_value_bytes(argv[2]) != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    auto* pattern = static_cast<std::string*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        pattern = new std::string;
        foldInto(argv[0], *pattern);
        sqlite3_set_auxdata(context, 0, pattern, deleteFoldedPattern);
        // SQLite may drop the cached value at once; read it back to know.
        pattern = static_cast<std::string*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            std::string once;
            foldInto(argv[0], once);
            thread_local std::string text;
            foldInto(argv[1], text);
            sqlite3_result_int(context, likeMatches(once, text, escape) ? 1 : 0);
            return;
        }
    }
    thread_local std::string text;
    foldInto(argv[1], text);
    sqlite3_result_int(context, likeMatches(*pattern, text, escape) ? 1 : 0);
}

} // namespace

void registerSqliteFunctions(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
    if (!db)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "pointsvirgules", 1, flags, nullptr, pointsVirgules, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lirado_fold", 1, flags, nullptr, fold, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, foldedLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, foldedLike, nullptr, nullptr, nullptr);
}
