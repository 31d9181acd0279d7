#include "partners/ConversionWrites.h"

#include "core/Database.h"
#include "partners/OldHolderFile.h"
#include "partners/OldRecordRows.h"
#include "partners/OldWorkFile.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

ConversionWrites::ConversionWrites(Database& db, QDate created)
    : db_(db)
    , created_(created)
    , holders_(db, u"AD"_s, oldrecordrows::holderColumns())
    , works_(db, u"OEU"_s, oldrecordrows::workColumns())
    , shares_(db, u"OAd"_s, oldrecordrows::shareColumns())
    , formats_(db, u"Formats"_s, oldrecordrows::formatColumns())
    , releases_(db, u"Commercialisations"_s, oldrecordrows::releaseColumns())
{
}

void ConversionWrites::loadStoredKeys()
{
    knownHolders_ = QSet<QString>(unitHolders_.cbegin(), unitHolders_.cend());
    knownWorks_ = QSet<QString>(unitWorks_.cbegin(), unitWorks_.cend());
    QSqlQuery holders = db_.select(u"SELECT CodeCle FROM AD WHERE CodeCle IS NOT NULL"_s);
    while (holders.next())
        knownHolders_.insert(holders.value(0).toString());
    QSqlQuery works = db_.select(u"SELECT Cocv FROM OEU WHERE Cocv IS NOT NULL"_s);
    while (works.next())
        knownWorks_.insert(works.value(0).toString());
}

bool ConversionWrites::holderKnown(const QString& codeCle) const
{
    return knownHolders_.contains(codeCle);
}

bool ConversionWrites::workKnown(const QString& cocv) const
{
    return knownWorks_.contains(cocv);
}

void ConversionWrites::addHolder(const OldHolder& holder)
{
    holders_.add(oldrecordrows::holderValues(holder));
    knownHolders_.insert(holder.codeCle);
    unitHolders_.append(holder.codeCle);
}

void ConversionWrites::addWork(const OldWork& work)
{
    works_.add(oldrecordrows::workValues(work, created_));
    for (const OldShare& share : work.shares) {
        if (oldrecordrows::shareKeyFits(share))
            shares_.add(oldrecordrows::shareValues(work.cocv, share));
    }
    for (const OldFormat& format : work.formats)
        formats_.add(oldrecordrows::formatValues(work.cocv, format));
    for (const OldRelease& release : work.releases)
        releases_.add(oldrecordrows::releaseValues(work.cocv, release));
    knownWorks_.insert(work.cocv);
    unitWorks_.append(work.cocv);
}

void ConversionWrites::write()
{
    holders_.write();
    works_.write();
    shares_.write();
    formats_.write();
    releases_.write();
    unitHolders_.clear();
    unitWorks_.clear();
}

void ConversionWrites::discard()
{
    holders_.clear();
    works_.clear();
    shares_.clear();
    formats_.clear();
    releases_.clear();
    for (const QString& key : std::as_const(unitHolders_))
        knownHolders_.remove(key);
    for (const QString& key : std::as_const(unitWorks_))
        knownWorks_.remove(key);
    unitHolders_.clear();
    unitWorks_.clear();
}
