#pragma once

#include <QList>
#include <QString>

// A collecting society a rights holder can belong to, for his performance
// rights (AD.SocieteDE) and his reproduction rights (AD.SocieteDR).
struct CollectingSociety {
    QString code;        // as the society list shows it ("SACEM", "SAZAS")
    QString description; // the country, or the country and the society
};

namespace collectingsocieties {

// The entries of both drop-downs, in the order users know them (the domain
// public first, SACEM far down, SESAC twice).
const QList<CollectingSociety>& all();

// What is stored for an entry: the code cut to the four characters of the
// fields.
QString storedCode(const QString& code);

// The entries a stored value stands for, in list order: none for a value
// that is no entry's stored code (an old or imported value), several when
// the cut made two codes alike ("SACE": SACERAU and SACEM).
QList<CollectingSociety> matching(const QString& stored);

} // namespace collectingsocieties
