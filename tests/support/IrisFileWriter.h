#pragma once

// Writes "IRIS (Peermusic)" catalogue files field by field: one work per
// line, tab-separated, the parties in two blocks of eight slots of nine
// fields, at least 154 fields so the signature field is there.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <random>

namespace irisfile {

struct Party {
    QString number = QStringLiteral("1"); // a slot is taken when it reads a whole number above 0
    QString name;
    QString role;
    QString control = QStringLiteral("Y");
    QString mechOwned = QStringLiteral("0");
    QString perfOwned = QStringLiteral("0");
    QString mechCollected = QStringLiteral("0");
    QString perfCollected = QStringLiteral("0");
};

struct Work {
    QString cotage;
    QString title;
    QString subtitle;
    QString nationality;
    QString comments;
    QList<Party> parties; // slots 1-8 of the first block, then 1-8 of the second
    QString signature = QStringLiteral("IRIS");
};

inline constexpr int kFieldCount = 160;

inline QString line(const Work& work)
{
    QStringList fields(kFieldCount);
    const auto put = [&](int number, const QString& value) { fields[number - 1] = value; };
    put(1, work.cotage);
    put(2, work.title);
    put(3, QStringLiteral("ignored"));
    put(4, work.subtitle);
    put(5, work.nationality);
    put(6, QStringLiteral("ignored"));
    put(7, work.comments);
    for (qsizetype i = 0; i < work.parties.size() && i < 16; ++i) {
        const Party& p = work.parties.at(i);
        const int b = (i < 8 ? 8 : 80) + 9 * int(i % 8);
        put(b, p.number);
        put(b + 1, p.name);
        put(b + 2, QStringLiteral("ignored"));
        put(b + 3, p.role);
        put(b + 4, p.control);
        put(b + 5, p.mechOwned);
        put(b + 6, p.perfOwned);
        put(b + 7, p.mechCollected);
        put(b + 8, p.perfCollected);
    }
    put(154, work.signature);
    return fields.join(QLatin1Char('\t'));
}

inline QByteArray file(const QList<Work>& works)
{
    QByteArray bytes;
    for (const Work& w : works)
        bytes += line(w).toUtf8() + "\r\n";
    return bytes;
}

// `count` works drawn from `seed`, the same file for the same seed.
inline QList<Work> generated(unsigned seed, int count)
{
    static const QStringList roles{QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("W/M"),
                                   QStringLiteral("OP"), QStringLiteral("SP"), QStringLiteral("AD")};
    std::mt19937 random(seed);
    QList<Work> works;
    for (int n = 1; n <= count; ++n) {
        Work w;
        w.cotage = QStringLiteral("IR%1").arg(n, 6, 10, QLatin1Char('0'));
        w.title = QStringLiteral("Titre %1").arg(random() % 100000);
        w.nationality = QStringLiteral("USA");
        const int parties = 1 + int(random() % 16);
        for (int k = 0; k < parties; ++k) {
            Party p;
            p.number = QString::number(k + 1);
            p.name = QStringLiteral("Ayant droit %1").arg(random() % 500);
            p.role = roles.at(qsizetype(random() % roles.size()));
            p.control = random() % 2 ? QStringLiteral("Y") : QStringLiteral("N");
            p.mechOwned = p.perfOwned = QString::number(random() % 100);
            p.mechCollected = p.perfCollected = QString::number(random() % 50);
            w.parties << p;
        }
        works << w;
    }
    return works;
}

} // namespace irisfile
