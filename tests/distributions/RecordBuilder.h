#pragma once

#include "core/Cp1252.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <functional>
#include <vector>

// Helpers shared by the tests of the statement record layouts.
namespace recordtest {

// A record of spaces with values placed at their 1-based positions, as the
// society's files lay them out.
class RecordBuilder {
public:
    explicit RecordBuilder(int length)
        : bytes_(length, ' ')
    {
    }
    RecordBuilder& put(int position, QByteArrayView value)
    {
        if (position < 1 || position - 1 + value.size() > bytes_.size()) {
            ADD_FAILURE() << "value beyond the record at position " << position;
            return *this;
        }
        std::memcpy(bytes_.data() + position - 1, value.data(), static_cast<size_t>(value.size()));
        return *this;
    }
    RecordBuilder& putText(int position, const QString& text) { return put(position, cp1252::encode(text)); }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A value filling the whole width with no two neighbouring characters alike,
// so that a field read one position off never gives it back.
inline QString pattern(int seed, int width)
{
    using namespace Qt::StringLiterals;
    static const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    QString value;
    for (int i = 0; i < width; ++i)
        value += letters[(seed * 7 + i) % letters.size()];
    return value;
}

// A text field of a layout, in ascending order of position, and how the
// parsed record gives it back.
template <typename Record>
struct TextField {
    int position;
    int width;
    std::function<QString(const Record&)> get;
    bool longRecordOnly;
};

// Fills every field that fits in the record with its own pattern.
template <typename Record>
void putPatterns(RecordBuilder& builder, const std::vector<TextField<Record>>& fields)
{
    const int length = static_cast<int>(builder.bytes().size());
    int seed = 0;
    for (const TextField<Record>& field : fields) {
        if (field.position <= length)
            builder.putText(field.position, pattern(++seed, field.width));
    }
}

// Every field that fits in a record of that length reads back the pattern
// putPatterns() placed there.
template <typename Record>
void expectPatterns(const Record& record, const std::vector<TextField<Record>>& fields, int length)
{
    int seed = 0;
    for (const TextField<Record>& field : fields) {
        ++seed;
        if (field.position > length)
            continue;
        EXPECT_EQ(field.get(record), pattern(seed, field.width)) << "position " << field.position;
    }
}

// The same full-length bytes read as a short and as a long record: the
// fields of long records only are empty in the first and filled in the second.
template <typename Record>
void expectLongFieldsOnlyInLongRead(const Record& shortRead, const Record& longRead,
                                    const std::vector<TextField<Record>>& fields)
{
    int seed = 0;
    for (const TextField<Record>& field : fields) {
        ++seed;
        if (!field.longRecordOnly)
            continue;
        EXPECT_TRUE(field.get(shortRead).isEmpty()) << "position " << field.position;
        EXPECT_EQ(field.get(longRead), pattern(seed, field.width)) << "position " << field.position;
    }
}

} // namespace recordtest
