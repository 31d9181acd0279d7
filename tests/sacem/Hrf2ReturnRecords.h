#pragma once

// SACEM's return of a declaration, written by hand in the HRF2 layout: the
// file the export sends, with the SACEM codes SACEM inserted into it.
#include "core/Cp1252.h"
#include "core/FixedWidth.h"
#include "sacem/Hrf2Text.h"

#include <QByteArray>
#include <QStringList>

namespace hrf2test {

using namespace Qt::StringLiterals;

class ReturnFile {
public:
    // returnDate: positions 81–88 of the header, "00000000" for none.
    explicit ReturnFile(const QString& returnDate = u"00000000"_s)
    {
        records_ << record(u"00000000000000000000HRF2"_s + fixedwidth::padRight(u"EDITIONS DU SUD", 30)
                           + u"0000123456"_s + u"00000000"_s + u"20261115"_s + returnDate);
    }

    // A work as the export wrote it (ExtOE.id in 35–48) with SACEM's code in 49–58.
    ReturnFile& work(qint64 sentId, const QString& sacemCode, const QString& title, const QString& subtitle = {})
    {
        ++works_;
        records_ << record(prefix(u"10"_s) + QString(14, u' ') + fixedwidth::padRight(QString::number(sentId), 14)
                           + fixedwidth::padRight(sacemCode, 10) + QString(5, u' ') + u"0000 CHTFR "_s
                           + (sacemCode.isEmpty() ? u"A"_s : u" "_s) + u"NN"_s);
        records_ << record(prefix(u"11"_s) + u"TOR"_s + fixedwidth::padRight(hrf2::cleanedText(title), 50));
        if (!subtitle.isEmpty())
            records_ << record(prefix(u"11"_s) + u"STR"_s + fixedwidth::padRight(subtitle, 50));
        return *this;
    }

    // A party: the same share for ownership and collection.
    ReturnFile& party(const QString& category, const QString& name, const QString& cae, double dep, double drm)
    {
        ++parties_;
        const QString p = *hrf2::shareFormat1(dep);
        const QString m = *hrf2::shareFormat2(drm);
        records_ << record(prefix(u"20"_s) + fixedwidth::padRight(category, 3)
                           + fixedwidth::padRight(hrf2::cleanedText(name), 30) + fixedwidth::zeroPadNeverCut(cae, 10)
                           + u"   "_s + p + p + u"   "_s + m + m + u" 0000000000"_s);
        return *this;
    }

    // Any record, placed as it is (the prefix is added).
    ReturnFile& raw(const QString& type, const QString& afterPrefix)
    {
        records_ << record(prefix(type) + afterPrefix);
        return *this;
    }

    QByteArray bytes(const char* separator = "\r\n") const
    {
        QStringList all = records_;
        all << record(u"99999999999999999999"_s + sixDigits(lines_) + sixDigits(works_) + sixDigits(works_)
                      + u"000000"_s + sixDigits(parties_) + u"000000000000000000"_s);
        QByteArray out;
        for (const QString& r : all)
            out += cp1252::encode(r) + separator;
        return out;
    }

private:
    static QString record(const QString& text) { return fixedwidth::padRight(text, 120); }
    static QString sixDigits(int n) { return fixedwidth::zeroPadNeverCut(QString::number(n), 6); }
    QString prefix(const QString& type)
    {
        ++lines_;
        return fixedwidth::zeroPadNeverCut(QString::number(lines_), 8) + type
            + fixedwidth::zeroPadNeverCut(QString::number(works_), 6) + u"    "_s;
    }

    QStringList records_;
    int lines_ = 0;
    int works_ = 0;
    int parties_ = 0;
};

} // namespace hrf2test
