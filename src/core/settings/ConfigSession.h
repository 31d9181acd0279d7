#pragma once

#include "core/settings/FieldText.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;
class Prompter;

// The fields of the one Config row.
enum class ConfigField {
    DecAgessa,
    DecCSGI,
    DecCSGNI,
    DecRDS,
    DecAssCsgI,
    DecAssCsgNI,
    DecAssRds,
    DecSeuil,
    DecPeriodeReelle,
    DRMmini,
    CoeffDEPDRM,
    ErreurDEPDRM,
    TypeVenteEuropa,
    DepotFromEuropa,
    DepotToEuropa,
};

namespace configfields {

QList<ConfigField> all();
QString name(ConfigField field);
FieldKind kind(ConfigField field);
// The three "Assiette" fields: percentages of the gross from 1 to 100.
bool isAssiette(ConfigField field);
bool assietteAccepted(double percent);
// Whether a value may be stored in a field (an empty value always may).
bool accepted(ConfigField field, const QVariant& value);

} // namespace configfields

// The settings window's edit of the Config row: it works on a copy read
// when the window opens; post() writes the fields the user changed (so that
// a value another workstation changed meanwhile in a field left alone is
// kept), cancel() forgets the copy's changes and writes nothing.
class ConfigSession {
public:
    ConfigSession(Database& db, Prompter& prompter);

    QVariant value(ConfigField field) const;
    // False, and nothing changes, when the value is refused (an "Assiette"
    // out of 1..100).
    bool setValue(ConfigField field, const QVariant& value);
    bool isModified() const;

    // Writes the changed fields. False (the message shown) when the database
    // refused them; the copy is kept.
    bool post();
    void cancel();

private:
    Database& m_db;
    Prompter& m_prompter;
    QVariantList m_stored;
    QVariantList m_values;
};
