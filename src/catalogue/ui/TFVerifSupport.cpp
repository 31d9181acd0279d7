#include "catalogue/ui/TFVerifSupport.h"

#include "catalogue/DiscGroups.h"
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

TFVerifSupport::TFVerifSupport(Database& db, Prompter& prompter, const SupportReference& reference,
                               const QString& name, int firstRepart, int lastRepart, QWidget* parent)
    : QWidget(parent), m_db(db), m_prompter(prompter), m_subject(name), m_first(firstRepart), m_last(lastRepart)
{
    setWindowTitle(u"Vérification phono pour le support"_s);
    build();
    try {
        WaitCursor wait;
        showResult(PhonoQuantityCheck(db).support(reference, firstRepart, lastRepart));
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

TFVerifSupport::TFVerifSupport(Database& db, Prompter& prompter, int groupId, int firstRepart, int lastRepart,
                               QWidget* parent)
    : QWidget(parent), m_db(db), m_prompter(prompter), m_groupId(groupId), m_first(firstRepart), m_last(lastRepart)
{
    setWindowTitle(u"Vérification phono pour le groupe de disques"_s);
    try {
        const auto group = DiscGroupStore(db).load(groupId);
        m_subject = (group ? group->nom : QString()) + u" ("_s + QString::number(groupId) + u')';
        build();
        WaitCursor wait;
        showResult(PhonoQuantityCheck(db).discGroup(groupId, firstRepart, lastRepart));
    } catch (const DatabaseError& e) {
        if (!m_header)
            build();
        m_prompter.error(e.message());
    }
}

QString TFVerifSupport::headerText() const
{
    const QString range = u" Répartitions: "_s + QString::number(m_first) + u" à "_s + QString::number(m_last);
    if (m_groupId)
        return u" Groupe : "_s + m_subject + u"\n"_s + range;
    return u" Support : "_s + m_subject + u"\n"_s + range;
}

void TFVerifSupport::build()
{
    setObjectName(u"TFVerifSupport"_s);
    m_header = new QLabel(headerText(), this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);

    auto* summaryBox = new QGroupBox(u"Résumé Par titre"_s, this);
    m_summary = memoryGrid(summaryBox, m_prompter, u"VerifSupport/resume"_s,
                           {column(u"cocv"_s, u"CoCv"_s, 90), column(u"titre"_s, u"Titre"_s, 220),
                            amountColumn(u"montant"_s, u"Montant"_s), column(u"qte"_s, u"Quantités"_s, 80, u"# ##0"_s)},
                           m_summaryRows);
    (new QVBoxLayout(summaryBox))->addWidget(m_summary);

    auto* detailBox = new QGroupBox(u"Détail Par Titre / Bénéficiaire"_s, this);
    m_detail = memoryGrid(detailBox, m_prompter, u"VerifSupport/detail"_s,
                          {column(u"cocv"_s, u"Cocv"_s, 90), column(u"titre"_s, u"Titre"_s, 200),
                           column(u"adapayer"_s, u"Bénéficiaire"_s, 90), column(u"local"_s, u"Type ad"_s, 120),
                           column(u"qte"_s, u"Qtés"_s, 70, u"# ##0"_s), column(u"qp"_s, u"QP"_s, 60, u"##0.00"_s),
                           amountColumn(u"montant"_s, u"Montant"_s), column(u"etat"_s, u"Etat"_s, 60)},
                          m_detailRows);
    m_detail->setCellStyle([this](int row, int) -> std::optional<QColor> {
        if (m_detailRows->value(row, u"etat"_s).toString() == u"BAD"_s)
            return QColor(255, 200, 200);
        return std::nullopt;
    });
    (new QVBoxLayout(detailBox))->addWidget(m_detail);

    m_errors = new QLabel(this);
    m_errors->setStyleSheet(u"color: #b00000"_s);
    m_errors->setWordWrap(true);

    auto* detailButton = new QPushButton(m_groupId ? u"Détail"_s : u"Visualiser Détail"_s, this);
    auto* summaryButton = new QPushButton(m_groupId ? u"Analyse"_s : u"Visualiser Résumé"_s, this);
    connect(detailButton, &QPushButton::clicked, this, &TFVerifSupport::visualiserDetail);
    connect(summaryButton, &QPushButton::clicked, this, &TFVerifSupport::visualiserResume);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detailButton);
    buttons->addWidget(summaryButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(buttons);
    layout->addWidget(summaryBox, 1);
    layout->addWidget(detailBox, 2);
    layout->addWidget(m_errors);
}

void TFVerifSupport::showResult(const PhonoQuantityCheck::Result& result)
{
    m_result = result;
    QList<QVariantMap> works;
    for (const auto& w : result.works)
        works << QVariantMap{{u"cocv"_s, w.cocv}, {u"titre"_s, w.titre}, {u"montant"_s, w.montant}, {u"qte"_s, w.qte}};
    m_summaryRows->setRows(works);

    QHash<QString, QString> states;
    for (const auto& c : result.consistency)
        states.insert(c.cocv + u'\n' + c.adaPayer, c.state());
    QList<QVariantMap> lines;
    for (const auto& l : result.beneficiaryLines)
        lines << QVariantMap{{u"cocv"_s, l.cocv},        {u"titre"_s, l.titre}, {u"adapayer"_s, l.adaPayer},
                             {u"local"_s, l.local},      {u"qte"_s, l.qte},     {u"qp"_s, l.qp},
                             {u"montant"_s, l.montant},  {u"etat"_s, states.value(l.cocv + u'\n' + l.adaPayer)}};
    m_detailRows->setRows(lines);
    m_summary->recomputeSummaries();
    m_detail->recomputeSummaries();
    m_errors->setText(QString(result.errors).replace(u"\r\n"_s, u"  "_s));
}

void TFVerifSupport::visualiserDetail()
{
    const QString title = m_groupId ? u"VERIFICATION DU GROUPE (détail)"_s : u"VERIFICATION DU SUPPORT (détail)"_s;
    ReportPreview::preview(revenuecheckreports::phonoDetail(m_result, title, headerText().split(u'\n')), m_prompter,
                           this);
}

void TFVerifSupport::visualiserResume()
{
    if (!m_groupId) {
        ReportPreview::preview(revenuecheckreports::phonoSummary(m_result, u"VERIFICATION DU SUPPORT (résumé)"_s,
                                                                 headerText().split(u'\n')),
                               m_prompter, this);
        return;
    }
    try {
        DiscGroupStore store(m_db);
        const auto group = store.load(*m_groupId);
        if (!group)
            return;
        const QList<DiscGroupStore::FollowUp> followUps = store.followUps(*m_groupId, m_printConfidential);
        ReportPreview::preview(
            revenuecheckreports::discGroupAnalysis(m_result, *group, followUps, headerText().split(u'\n')),
            m_prompter, this);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}
