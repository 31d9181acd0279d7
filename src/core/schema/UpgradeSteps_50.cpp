// Upgrade steps added after tmpprecomptes, at the end so that every older
// step keeps its place.
#include "core/schema/SchemaEditor.h"
#include "core/schema/UpgradeSteps.h"

using namespace Qt::StringLiterals;

namespace {

// Each half-year closing written to the accounts, so that writing the same
// distributions a second time (which would count the carried credits and
// advances twice) is asked first.
void createClotures(SchemaEditor& e)
{
    e.select(u"Clotures"_s);
    e.createTableIfMissing(u"CREATE TABLE Clotures (  id_cloture AUTOINC  ,repartmin INT  ,repartmax INT  "
                           u",datecloture DATETIME  ,nbcomptes INT  ,montantbrut REAL  ,montantnet REAL )"_s);
}

// The estimate of the statements joins each amount to the shares of its
// work in its own family of rights: without this index the engine reads the
// shares of every family and throws most of them away.
void indexSharesByFamily(SchemaEditor& e)
{
    e.select(u"tmpquoteparts"_s);
    e.createIndex(u"icocvtypedroits"_s, u"cocv,typedroits"_s);
}

} // namespace

QList<UpgradeStep> upgradesteps::addedSteps()
{
    return {createClotures, indexSharesByFamily};
}
