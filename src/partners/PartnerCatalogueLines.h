#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Lines of the partners' catalogue files written field by field from their
// layouts, for the test files and the generator of large catalogues.
namespace partnerlines {

// A line of spaces with fields placed at 1-based positions, each padded or
// cut to its width.
class FixedLine {
public:
    FixedLine& put(int position, int width, const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Shares as the Catalog Shipment writes them: four integer digits and
// three decimals, in two fields.
QString shipmentShareDigits(double share);

namespace catship {
QString header(const QString& sendingNumber);
struct Work {
    QString code; // up to 7 characters
    QString title;
    QString territory;
    QDate published;
    QDate created;
    bool publicDomain = false;
};
QString work(const Work& w);
struct Share {
    QString workCode;
    QString partyCode;
    QString role;
    bool control = false;
    double mOwn = 0, pOwn = 0, pColl = 0, mColl = 0;
};
QString share(const Share& s);
QString alternativeTitle(const QString& workCode, const QString& title);
QString composer(const QString& workCode, const QString& partyCode, const QString& firstPart,
                 const QString& secondPart, const QString& cae);
QString publisher(const QString& workCode, const QString& partyCode, const QString& name, const QString& cae);
} // namespace catship

namespace cafeconcerto {
QString signatureLine();
QString work(const QString& title, const QString& catalogueNumber);
QString subtitle(const QString& subtitle);
struct Party {
    QString firstName;
    QString surname;
    QString role;
    int numerator = 0;
    int denominator = 0;
    int mechanicalInteger = 0;
    int mechanicalDecimals = 0; // three digits
};
QString party(const Party& p);
} // namespace cafeconcerto

// A whole file of `works` works drawn from the seed, the same text for the
// same seed, lines ended by CR LF.
QString generatedCatalogShipment(int works, quint32 seed);
QString generatedCafeConcerto(int works, quint32 seed);

} // namespace partnerlines
