#include "catalogue/ui/TFVerifFilm.h"

#include "catalogue/RevenueCheckReports.h"
#include "catalogue/ui/SupportWindowParts.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace supportwindows;

DepShareCheckView::DepShareCheckView(Prompter& prompter, const QString& layoutKey, QWidget* parent)
    : QWidget(parent)
{
    auto* detailBox = new QGroupBox(u"Détail Par Titre / Bénéficiaire"_s, this);
    m_detail = memoryGrid(detailBox, prompter, layoutKey + u"/detail"_s,
                          {column(u"cocv"_s, u"Cocv"_s, 90), column(u"titre"_s, u"Titre"_s, 200),
                           column(u"typead"_s, u"Type AD"_s, 120), column(u"beneficiaire"_s, u"Bénéficiaire"_s, 90),
                           amountColumn(u"salles"_s, u"Salles"_s), amountColumn(u"horssalles"_s, u"Hors salles"_s),
                           column(u"qp"_s, u"QP"_s, 70, u"##0.000 %"_s), column(u"etat"_s, u"Etat"_s, 60)},
                          m_detailRows);
    m_detail->setCellStyle([this](int row, int) -> std::optional<QColor> {
        if (m_detailRows->value(row, u"etat"_s).toString() == u"BAD"_s)
            return QColor(255, 200, 200);
        return std::nullopt;
    });
    (new QVBoxLayout(detailBox))->addWidget(m_detail);
    auto* summaryBox = new QGroupBox(u"Résumé Par titre"_s, this);
    m_summary = memoryGrid(summaryBox, prompter, layoutKey + u"/resume"_s,
                           {column(u"cocv"_s, u"Cocv"_s, 90), column(u"titre"_s, u"Titre"_s, 220),
                            amountColumn(u"salles"_s, u"Salles"_s), amountColumn(u"horssalles"_s, u"Hors Salles"_s),
                            column(u"qp"_s, u"QP"_s, 70, u"##0.000 %"_s)},
                           m_summaryRows);
    (new QVBoxLayout(summaryBox))->addWidget(m_summary);
    m_errors = new QLabel(this);
    m_errors->setStyleSheet(u"color: #b00000"_s);
    m_errors->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(detailBox, 2);
    layout->addWidget(summaryBox, 1);
    layout->addWidget(m_errors);
}

void DepShareCheckView::showResult(const DepShareCheck::Result& result)
{
    QHash<QString, QString> states;
    for (const auto& c : result.consistency)
        states.insert(c.cocv + u'\n' + c.beneficiaire, c.state());
    QList<QVariantMap> groups;
    for (const auto& g : result.groups)
        groups << QVariantMap{{u"cocv"_s, g.cocv},       {u"titre"_s, g.titre},
                              {u"typead"_s, g.typeAd},   {u"beneficiaire"_s, g.beneficiaire},
                              {u"salles"_s, g.salles},   {u"horssalles"_s, g.horsSalles},
                              {u"qp"_s, g.qp},           {u"etat"_s, states.value(g.cocv + u'\n' + g.beneficiaire)}};
    m_detailRows->setRows(groups);
    QList<QVariantMap> works;
    for (const auto& w : result.works)
        works << QVariantMap{{u"cocv"_s, w.cocv},
                             {u"titre"_s, QString(w.titre + u" ("_s + w.cocv + u')')},
                             {u"salles"_s, w.salles},
                             {u"horssalles"_s, w.horsSalles},
                             {u"qp"_s, w.qp}};
    m_summaryRows->setRows(works);
    m_detail->recomputeSummaries();
    m_summary->recomputeSummaries();
    m_errors->setText(QString(result.errors).replace(u"\r\n"_s, u"  "_s));
}

TFVerifFilm::TFVerifFilm(Database& db, Prompter& prompter, const QString& codeFilm, int firstOrigin, int lastOrigin,
                         QWidget* parent)
    : QWidget(parent)
    , m_prompter(prompter)
    , m_code(codeFilm)
    , m_first(firstOrigin)
    , m_last(lastOrigin)
    , m_view(new DepShareCheckView(prompter, u"VerifFilm"_s, this))
{
    setObjectName(u"TFVerifFilm"_s);
    setWindowTitle(u"Vérification DEP purs pour le film"_s);
    auto* header = new QLabel(this->header().join(u'\n'), this);
    auto* detail = new QPushButton(u"Imprimer le détail"_s, this);
    auto* summary = new QPushButton(u"Imprimer le résumé"_s, this);
    connect(detail, &QPushButton::clicked, this, &TFVerifFilm::imprimerDetail);
    connect(summary, &QPushButton::clicked, this, &TFVerifFilm::imprimerResume);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(header, 1);
    buttons->addWidget(detail);
    buttons->addWidget(summary);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    try {
        WaitCursor wait;
        m_result = DepShareCheck(db).film(codeFilm, firstOrigin, lastOrigin);
        m_view->showResult(m_result);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

QStringList TFVerifFilm::header() const
{
    return {u" Film : "_s + m_code,
            u" Répartitions: "_s + QString::number(m_first) + u" à "_s + QString::number(m_last)};
}

void TFVerifFilm::imprimerDetail()
{
    ReportPreview::preview(revenuecheckreports::depDetail(m_result, u"VERIFICATION DU FILM (détail)"_s, header()),
                           m_prompter, this);
}

void TFVerifFilm::imprimerResume()
{
    ReportPreview::preview(revenuecheckreports::depSummary(m_result, u"VERIFICATION DU FILM (résumé)"_s, header()),
                           m_prompter, this);
}

TFVerifOeuDG::TFVerifOeuDG(Database& db, Prompter& prompter, const QString& cocv, int origin, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_cocv(cocv)
    , m_view(new DepShareCheckView(prompter, u"VerifOeuDG"_s, this))
    , m_status(new QLabel(u"Recherche des éléments et analyse..."_s, this))
{
    setObjectName(u"TFVerifOeuDG"_s);
    setWindowTitle(u"Vérification DEP purs pour l'oeuvre"_s);
    auto* summary = new QPushButton(u"&résumé"_s, this);
    auto* detail = new QPushButton(u"&détail"_s, this);
    connect(summary, &QPushButton::clicked, this, &TFVerifOeuDG::resume);
    connect(detail, &QPushButton::clicked, this, &TFVerifOeuDG::detail);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(summary);
    buttons->addWidget(detail);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    try {
        WaitCursor wait;
        m_result = DepShareCheck(db).work(cocv, origin);
        m_view->showResult(m_result);
        m_status->setText(u"Contrôle des informations SACEM"_s);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

QString TFVerifOeuDG::status() const
{
    return m_status->text();
}

void TFVerifOeuDG::resume()
{
    try {
        const DepShareCheck::Result all = DepShareCheck(m_db).work(m_cocv, 0);
        ReportPreview::preview(revenuecheckreports::workSummary(all, m_cocv), m_prompter, this);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

void TFVerifOeuDG::detail()
{
    try {
        const QString title = m_result.works.isEmpty() ? QString() : m_result.works.first().titre;
        ReportPreview::preview(revenuecheckreports::workDetail(DepShareCheck(m_db).generalRightsLines(m_cocv), m_cocv,
                                                               title),
                               m_prompter, this);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}
