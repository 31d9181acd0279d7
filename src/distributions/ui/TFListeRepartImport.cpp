#include "distributions/ui/TFListeRepartImport.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "distributions/ImportedDistributions.h"

using namespace Qt::StringLiterals;

TFListeRepartImport::TFListeRepartImport(Database& db, Prompter& prompter, QWidget* parent, Viewer viewer)
    : m_db(db)
    , m_prompter(prompter)
    , m_parent(parent)
    , m_viewer(std::move(viewer))
{
}

bool TFListeRepartImport::exec()
{
    Report report;
    try {
        const WaitCursor wait;
        report = importeddistributions::report(importeddistributions::list(m_db));
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    if (m_viewer)
        m_viewer(report);
    else
        ReportPreview::preview(report, m_prompter, m_parent, u"Liste des répartitions importées"_s);
    return true;
}
