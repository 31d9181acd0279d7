#pragma once

#include <QStringList>
#include <QtGlobal>

class QIODevice;

// Writes SACEM general-rights and phono statement files that look like the
// society's own: accented titles in Windows-1252, a pool of work codes of which
// some share their first eight characters, the usual headings, films, discs,
// debits and refunds. The same options always give the same bytes, so tests,
// the benchmark and the demo can rely on what a file holds.
struct GeneratorOptions {
    enum LineBreak { CRLF, LF, CR, None };

    // Decides the record length (172/170 below 593, 1200 from 593 on).
    int distributionNumber = 600;
    qint64 records = 1000;
    quint64 seed = 1;
    LineBreak lineBreak = CRLF;
    // How many different works the records are drawn from.
    int worksCount = 500;
    // Share, in percent, of the amounts written with the debit sign.
    int debitPercent = 3;
    // Share, in percent, of the phono records that are refunds.
    int refundPercent = 2;
    // Share, in percent, of the records that repeat the key of the record
    // before them with another amount, as a statement does when one work earns
    // twice under the same heading.
    int repeatedKeyPercent = 5;
    // SACEM numbers of the publisher's rights holders that are paid.
    QStringList holderCodes = {QStringLiteral("000214365"), QStringLiteral("000214366"),
                               QStringLiteral("000587120")};
    // The largest amount of a record, in cents; 0: as large as the field allows.
    qint64 largestAmountCents = 0;
    // Works of an existing catalogue that the first records' works take the
    // place of (code and title), so that a statement pays works someone knows.
    QStringList workCodes;
    QStringList workTitles;
};

// Both write one record at a time and keep only a small block in memory,
// whatever the number of records. False when the device refused a write; the
// file then ends where the device stopped.
bool writeGeneralRightsFile(QIODevice& device, const GeneratorOptions& options);
bool writePhonoFile(QIODevice& device, const GeneratorOptions& options);

// The work codes the records are drawn from (worksCount of them, the same for
// both kinds of file), so that a catalogue can be prepared to match them.
QStringList generatedWorkCodes(const GeneratorOptions& options);
