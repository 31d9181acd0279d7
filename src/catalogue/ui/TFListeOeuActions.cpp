// The commands of the list of works that open another window or act on
// more than the current work.
#include "catalogue/WorkReports.h"
#include "catalogue/Works.h"
#include "catalogue/ui/TFListeOeQpInvalides.h"
#include "catalogue/ui/TFListeOeu.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFdupliOEU.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/maintenance/TFChangeCocv.h"
#include "core/ui/report/ReportPreview.h"

using namespace Qt::StringLiterals;

void TFListeOeu::dupliquer()
{
    // With no current row nothing opens; the list is not read again after the dialog closes.
    const QString cocv = currentCocv();
    if (cocv.isEmpty())
        return;
    TFdupliOEU dialog(m_db, m_prompter, cocv, this);
    dialog.exec();
}

void TFListeOeu::listeSansAyantDroit()
{
    // The report is built inside the try, so a DatabaseError while reading shows the message and
    // no preview; the wait cursor ends before the preview opens.
    Report report;
    try {
        WaitCursor wait;
        report = workreports::withoutSharesReport(workreports::worksWithoutShares(m_db));
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    ReportPreview::preview(report, m_prompter, this);
}

void TFListeOeu::rechercheOeuvresPerdues()
{
    // The navigator hook may be unset, and then the command does nothing.
    if (const auto& open = CatalogueNavigator::instance().openLostWorks)
        open();
}

void TFListeOeu::faireCorrespondance()
{
    const QString cocv = currentCocv();
    // Both the hook and a current code are needed, or nothing happens.
    if (const auto& make = CatalogueNavigator::instance().makeWorkCorrespondence; make && !cocv.isEmpty())
        make(cocv);
}

void TFListeOeu::listeQuotePartsInvalides()
{
    TFListeOeQpInvalides window(m_db, m_prompter, this);
    window.exec();
}

void TFListeOeu::changerCodeOeuvre()
{
    TFChangeCocv dialog(m_db, m_prompter, currentCocv(), this);
    // Every change the dialog reports refreshes the lists while the dialog is still open; the
    // connection ends with the dialog.
    connect(&dialog, &TFChangeCocv::workCodeChanged, this, &TFListeOeu::refreshWorkLists);
    dialog.exec();
}

void TFListeOeu::supprimerSansAyantDroit()
{
    // No is the default, and any answer other than Yes leaves the works untouched.
    if (m_prompter.ask(u"Voulez-vous vraiment supprimer les oeuvres auxquelles aucun \r\nayant droit n'est rattaché ?"_s,
                       Choices::YesNo, Answer::No)
        != Answer::Yes)
        return;
    try {
        WaitCursor wait;
        works::removeWorksWithoutShares(m_db);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    // Reached only when the removal did not throw.
    refreshWorkLists();
}

void TFListeOeu::refreshWorkLists()
{
    // If refreshLists left m_refreshes unchanged, this list was not among those refreshed, so it
    // is refreshed directly.
    const int before = m_refreshes;
    ListWindowManager::refreshLists(listKind());
    // A list outside the main window's area is not reached by the above.
    if (m_refreshes == before)
        refresh();
}
