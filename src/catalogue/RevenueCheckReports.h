#pragma once

#include "catalogue/DepShareCheck.h"
#include "catalogue/DiscGroups.h"
#include "catalogue/Films.h"
#include "catalogue/LostWorks.h"
#include "catalogue/PhonoQuantityCheck.h"
#include "core/report/TableReport.h"

#include <QDate>

// The printed reports of the checks of supports, disc groups, films and
// works, and of the lists they come from.
namespace revenuecheckreports {

// Every line, grouped by work, with quantity and amount totals.
TableReport phonoDetail(const PhonoQuantityCheck::Result& result, const QString& title, const QStringList& header);
// One row per work, beneficiary, share and quantity.
TableReport phonoSummary(const PhonoQuantityCheck::Result& result, const QString& title, const QStringList& header);
// "ANALYSE DU GROUPE DE DISQUES": the group, its beneficiaries, its notes and
// the follow-up lines given.
TableReport discGroupAnalysis(const PhonoQuantityCheck::Result& result, const DiscGroupStore::DiscGroup& group,
                              const QList<DiscGroupStore::FollowUp>& followUps, const QStringList& header);

TableReport depDetail(const DepShareCheck::Result& result, const QString& title, const QStringList& header);
TableReport depSummary(const DepShareCheck::Result& result, const QString& title, const QStringList& header);

// "VERIFICATION DE L'OEUVRE " + code + " Toutes répartitions".
TableReport workSummary(const DepShareCheck::Result& result, const QString& cocv);
// Every general-rights line of the work by heading, with the cinema and
// other totals under the title.
TableReport workDetail(const QList<DepShareCheck::GeneralRightsLine>& lines, const QString& cocv,
                       const QString& title);

// "Liste de oeuvres perdues".
TableReport lostWorks(const QList<LostWorks::Candidate>& candidates, int firstRepart, int lastRepart);
// "Liste des films", with their works when asked.
TableReport films(const QList<FilmStore::Film>& films, const QHash<QString, QList<FilmStore::FilmWork>>& works,
                  bool withWorks);

} // namespace revenuecheckreports
