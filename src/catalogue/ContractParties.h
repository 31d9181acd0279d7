#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// What the contracts of a work are made from: the work's contract fields and
// the working lists of its parties, built from its shares in share order.
namespace contracts {

struct WorkFields {
    QString cocv;
    QString cotage;
    QString titreLong;
    QString sousTitre;
    QString territoire;
    QDate dateContrat;
    bool fragmentation = false;
    std::optional<double> droitsEtranger; // ContratDroitsEtranger, when set
    QString condPartMemo;
    int coedSoused = 0;   // article 7 template number
    int coedLicences = 0; // article 8 template number
};

struct ShareFields {
    QString nom;
    QString adr[4];
    QString categorie;
    bool gestionnaire = false;
    double qpPhonoSacem = 0;
    double qpEtPhono = 0;
    double qpPartitions = 0;
    double qpEtranger = 0;
    double qpDivers = 0;
    double avanceInitiale = 0;
    bool droitsReserves = false;
    bool ediACompteAuteur = false;
};

struct Publisher {
    int id = 0;
    QString name;
    QString address;
    double phono = 0;
    QString category;
    bool managing = false;
    bool authorsAccount = false; // "Editeur à compte d'auteur"

    // The name with " (Editeur à compte d'auteur)" when flagged.
    QString flaggedName() const;
};

struct Author {
    int id = 0;
    QString name;
    QString address;
    double phono = 0;
    double sheetMusic = 0;
    bool reservedRights = false;
    bool authorsAccount = false;

    QString flaggedName() const;
};

struct NamedShare {
    int id = 0;
    QString name;
    double phono = 0;
};

struct Parties {
    QList<Publisher> publishers;   // E, CE
    QList<Author> authors;         // A, C, AC, AD, AR, CA
    QList<NamedShare> lyricWriters; // A, AC, CA (half the phono share for AC and CA)
    QList<NamedShare> composers;    // C, AC, CA (likewise)
    QList<NamedShare> adapters;     // AD
    QList<NamedShare> arrangers;    // AR
    QStringList advanceHolders;     // holders of a share with an advance above 0

    double publishersPhono = 0;
    double miscellaneous = 0;
    double sheetMusic = 0;
    double foreign = 0;
    int managers = 0;

    int copies() const { return int(authors.size() + publishers.size() + 1); }
    const Publisher* manager() const;
    // With more than one publisher, exactly one manages.
    bool coPublished() const { return publishers.size() > 1 && managers == 1; }
};

// The four address lines, trimmed, the non-empty ones joined by " - ".
QString address(const ShareFields& share);

Parties buildParties(const WorkFields& work, const QList<ShareFields>& shares);

// TitreLong in upper case, followed by " (" + SousTitre + ")" when there is one.
QString title(const WorkFields& work);

} // namespace contracts
