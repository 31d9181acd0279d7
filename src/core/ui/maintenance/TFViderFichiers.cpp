/*
 * Empties groups of tables from a modal dialog. It shows one check box per entry of
 * TableEmptier::boxes(), in two columns, with "Tous" and "Aucun" to tick or untick them all. vider
 * asks for confirmation, then collects the positions of the ticked boxes and passes them to
 * TableEmptier::empty. A DatabaseError is shown through the prompter.
 */
#include "core/ui/maintenance/TFViderFichiers.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/maintenance/TableEmptier.h"
#include "core/ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFViderFichiers::TFViderFichiers(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompter(prompter)
{
    setWindowTitle(u"Vider les fichiers"_s);
    setModal(true);

    auto* attention = new QLabel(u"ATTENTION"_s, this);
    QFont big = attention->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    attention->setFont(big);
    attention->setStyleSheet(u"color: #c00000;"_s);
    attention->setAlignment(Qt::AlignCenter);
    auto* warning = new QLabel(u"Cette opération EFFACE VOS DONNEES irremédiablement.\n"
                               u"Elle ne doit être utilisée que si le support technique vous y invite."_s,
                               this);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    warning->setStyleSheet(u"color: #c00000;"_s);
    warning->setAlignment(Qt::AlignCenter);

    auto* group = new QGroupBox(u"Fichiers à vider"_s, this);
    auto* grid = new QGridLayout(group);
    const QList<EmptyingBox>& list = TableEmptier::boxes();
    // Fills the first column first; with 7 boxes perColumn is 4, so boxes 0 to 3 go in column 0
    // and boxes 4 to 6 in rows 0 to 2 of column 1. With no boxes the loop never divides by the
    // zero.
    const qsizetype perColumn = (list.size() + 1) / 2;
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto* box = new QCheckBox(list.at(i).caption, group);
        m_boxes << box;
        grid->addWidget(box, int(i % perColumn), int(i / perColumn));
    }

    auto* BTous = new QPushButton(u"Tous"_s, this);
    auto* BAucun = new QPushButton(u"Aucun"_s, this);
    auto* BVider = new QPushButton(u"Vider !"_s, this);
    // With auto-default off, Enter does not press a button just because it has focus, "Vider !"
    // above all.
    for (QPushButton* button : {BTous, BAucun, BVider})
        button->setAutoDefault(false);
    connect(BTous, &QPushButton::clicked, this, &TFViderFichiers::tous);
    connect(BAucun, &QPushButton::clicked, this, &TFViderFichiers::aucun);
    connect(BVider, &QPushButton::clicked, this, &TFViderFichiers::vider);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BTous);
    buttons->addWidget(BAucun);
    buttons->addStretch(1);
    buttons->addWidget(BVider);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(attention);
    layout->addWidget(warning);
    layout->addSpacing(8);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void TFViderFichiers::tous()
{
    for (QCheckBox* box : m_boxes)
        box->setChecked(true);
}

void TFViderFichiers::aucun()
{
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
}

void TFViderFichiers::vider()
{
    // The default answer is No; anything but Yes leaves the database untouched.
    if (m_prompter.ask(u"ATTENTION, tous les fichiers seront irremédiablement effacés !"_s, Choices::YesNo,
                       Answer::No)
        != Answer::Yes)
        return;
    QList<int> ticked;
    // A position in m_boxes is the same position in TableEmptier::boxes(), because the constructor
    // built one box per entry in that order.
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            ticked << int(i);
    }
    try {
        // The wait cursor goes when the try block ends, before any error message appears.
        WaitCursor wait;
        TableEmptier(m_db).empty(ticked);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}
