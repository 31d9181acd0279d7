#include "catalogue/ContractParties.h"

using namespace Qt::StringLiterals;

namespace contracts {

namespace {

const QString kAuthorsAccount = u" (Editeur à compte d'auteur)"_s;

bool isOneOf(const QString& category, std::initializer_list<const char16_t*> categories)
{
    for (const char16_t* c : categories)
        if (category.compare(QString::fromUtf16(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void appendNamed(QList<NamedShare>& list, const QString& name, double phono)
{
    list.append({int(list.size()) + 1, name, phono});
}

} // namespace

QString Publisher::flaggedName() const
{
    return authorsAccount ? name + kAuthorsAccount : name;
}

QString Author::flaggedName() const
{
    return authorsAccount ? name + kAuthorsAccount : name;
}

QString address(const ShareFields& share)
{
    QStringList lines;
    for (const QString& line : share.adr)
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(u" - "_s);
}

QString title(const WorkFields& work)
{
    QString text = work.titreLong.toUpper();
    if (!work.sousTitre.isEmpty())
        text += u" ("_s + work.sousTitre + u")"_s;
    return text;
}

const Publisher* Parties::manager() const
{
    for (const Publisher& p : publishers)
        if (p.managing)
            return &p;
    return nullptr;
}

Parties buildParties(const WorkFields& work, const QList<ShareFields>& shares)
{
    Parties parties;
    double foreignPhono = 0;
    double foreignOther = 0;
    for (const ShareFields& s : shares) {
        const QString category = s.categorie.trimmed();
        if (isOneOf(category, {u"E", u"CE"})) {
            parties.publishers.append({int(parties.publishers.size()) + 1, s.nom, address(s), s.qpPhonoSacem,
                                       category, s.gestionnaire, s.ediACompteAuteur});
            parties.publishersPhono += s.qpPhonoSacem;
            if (s.gestionnaire)
                ++parties.managers;
        }
        if (isOneOf(category, {u"A", u"C", u"AC", u"AD", u"AR", u"CA"})) {
            parties.authors.append({int(parties.authors.size()) + 1, s.nom, address(s), s.qpPhonoSacem,
                                    s.qpPartitions, s.droitsReserves, s.ediACompteAuteur});
            parties.miscellaneous += s.qpDivers;
            parties.sheetMusic += s.qpPartitions;
            foreignPhono += s.qpEtPhono;
            foreignOther += s.qpEtranger;
        }
        const bool both = isOneOf(category, {u"AC", u"CA"});
        const double phono = both ? s.qpPhonoSacem / 2 : s.qpPhonoSacem;
        if (both || isOneOf(category, {u"A"}))
            appendNamed(parties.lyricWriters, s.nom, phono);
        if (both || isOneOf(category, {u"C"}))
            appendNamed(parties.composers, s.nom, phono);
        if (isOneOf(category, {u"AD"}))
            appendNamed(parties.adapters, s.nom, s.qpPhonoSacem);
        if (isOneOf(category, {u"AR"}))
            appendNamed(parties.arrangers, s.nom, s.qpPhonoSacem);
        if (s.avanceInitiale > 0)
            parties.advanceHolders << s.nom;
    }
    parties.foreign = work.droitsEtranger ? *work.droitsEtranger : (foreignPhono > 0 ? foreignPhono : foreignOther);
    return parties;
}

} // namespace contracts
