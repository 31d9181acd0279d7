/*
 * Holds the help sheet's seven numbered steps as fixed French text and renders them in two ways.
 * plainText() joins them into lines of text. report() builds a printable Report whose detail band
 * is filled from one map per step. Both read title() and steps(), so a change to a step's wording
 * shows in both.
 */
#include "core/maintenance/HrfHelpDocument.h"

#include "core/report/Report.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString HrfHelpDocument::title()
{
    return u"FICHIER D'AIDE"_s;
}

QList<HrfHelpStep> HrfHelpDocument::steps()
{
    // Step numbers are written by hand, not taken from list position; plainText() and report()
    // print them as given.
    return {
        {1, u"Import des contrats SACEM - CGP1"_s,
         u"Importez le fichier des contrats généraux envoyé par la SACEM (menu HRF2, "
         u"\"Import des contrats SACEM - CGP1\"). Les contrats dont le code a déjà été importé sont "
         u"remplacés. Cet import doit précéder tous les autres : sans contrat, aucun export n'est "
         u"possible. La liste se consulte dans \"Liste des contrats généraux\"."_s},
        {2, u"Import du catalogue du sous-éditeur"_s,
         u"Dans \"Imports de catalogues EXTernes\", choisissez le type d'import, le fichier à importer, "
         u"le sous-éditeur et l'expéditeur, puis cliquez sur \"Importer\". Les oeuvres ayant des "
         u"numéros de cotage identiques sont remplacées. Les imports effectués figurent dans "
         u"\"Liste des imports\"."_s},
        {3, u"Gestion des éditeurs originaux"_s,
         u"Dans \"Liste des editeurs originaux\", attribuez à chaque éditeur original son numéro de "
         u"contrat (\"N° Contrat\"). \"Créer auto\" ajoute les éditeurs originaux saisis "
         u"manuellement."_s},
        {4, u"Gestion des oeuvres"_s,
         u"Dans \"Liste des oeuvres\", vérifiez le numéro de contrat (\"N°Contrat\") de chaque "
         u"oeuvre en attente. \"Mettre de côté\" écarte une oeuvre de l'export ; \"Rendre "
         u"exportable\" la rend de nouveau exportable."_s},
        {5, u"Gestion des ayants droit d'une oeuvre"_s,
         u"Double cliquez sur une oeuvre pour éditer ses ayants droits et leurs pourcentages "
         u"(\"DEP Possédé\", \"DEP Collecté\", \"DRM Possédé\", \"DRM Collecté\"). Un total "
         u"invalide est affiché en rouge."_s},
        {6, u"Simulation et export"_s,
         u"\"Simulation d'export HRF2 Sacem\" vérifie les oeuvres sans rien écrire et liste celles "
         u"dont les pourcentages sont invalides. \"Effectuer Export HRF2 Sacem\" écrit le fichier à "
         u"envoyer à la SACEM ; les oeuvres exportées ne le sont plus ensuite."_s},
        {7, u"Gestion des exports précédents"_s,
         u"Dans \"Gestion Exports précédents\", \"Invalider export\" rend toutes les oeuvres de "
         u"l'export de nouveau exportables."_s},
    };
}

QString HrfHelpDocument::plainText()
{
    QStringList lines{title(), QString()};
    for (const HrfHelpStep& step : steps()) {
        // Each step adds three lines: "n. heading", its text and a blank line before the next
        // step.
        lines << QString::number(step.number) + u". "_s + step.heading << step.text << QString();
    }
    // The blank line after the last step is dropped, so the text ends with that step's text and
    // not with a newline. steps() is fixed and not empty, so there is always a line to remove.
    lines.removeLast();
    return lines.join(u'\n');
}

Report HrfHelpDocument::report()
{
    Report sheet;
    sheet.title = title();
    sheet.fontSize = 11;
    // Every element spans the page's content width, so the layout follows the page settings.
    const qreal width = sheet.page.contentWidth();

    ReportBand heading(16);
    heading.add(ReportElement::label(QRectF(0, 0, width, 10), title(), Qt::AlignCenter).bold().size(16));
    sheet.bands.titles << heading;

    ReportBand step(15);
    // The detail elements are bound by name: "heading" and "text" must match the keys of the row
    // maps built below.
    step.add(ReportElement::value(QRectF(0, 2, width, 6), u"heading"_s).bold().size(12));
    // The text is indented by 6, narrowed by the same amount, and wraps inside its band.
    step.add(ReportElement::value(QRectF(6, 8, width - 6, 5), u"text"_s).wrap());
    sheet.bands.details << step;

    QList<QVariantMap> rows;
    for (const HrfHelpStep& entry : steps())
        rows << QVariantMap{{u"heading"_s, QString(QString::number(entry.number) + u". "_s + entry.heading)},
                            {u"text"_s, entry.text}};
    // Hands the rows to the report as one section.
    sheet.addSection(rows);
    return sheet;
}
