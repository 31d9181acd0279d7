#pragma once

#include <QString>

#include <cstddef>
#include <initializer_list>

// The random source of the generated statement files.
namespace statementgenerator {

// splitmix64: tiny and fully specified, so that a seed gives the same file
// with every compiler and standard library.
class Random {
public:
    explicit Random(quint64 seed)
        : state_(seed)
    {
    }
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    qint64 between(qint64 low, qint64 high) // both inclusive
    {
        return low + static_cast<qint64>(next() % static_cast<quint64>(high - low + 1));
    }
    int index(qsizetype count) { return static_cast<int>(next() % static_cast<quint64>(count)); }
    bool percent(int chance) { return static_cast<int>(next() % 100) < chance; }
    QString digits(int width)
    {
        QString value;
        for (int i = 0; i < width; ++i)
            value += QChar(u'0' + static_cast<char16_t>(next() % 10));
        return value;
    }
    template <size_t N>
    QString pick(const char16_t* const (&items)[N])
    {
        return QString::fromUtf16(items[next() % N]);
    }
    template <typename T, size_t N>
    const T& pickItem(const T (&items)[N])
    {
        return items[next() % N];
    }
    QString oneOf(std::initializer_list<const char16_t*> items)
    {
        return QString::fromUtf16(items.begin()[next() % items.size()]);
    }

private:
    quint64 state_;
};

} // namespace statementgenerator
