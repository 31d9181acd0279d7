#include "distributions/ui/TFClotureRururez.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "distributions/TransatClosing.h"
#include "distributions/ui/BarProgress.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFClotureRururez::TFClotureRururez(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_counter(new QLabel(this))
    , m_go(new QPushButton(u"Go !"_s, this))
{
    setObjectName(u"TFClotureRururez"_s);
    setWindowTitle(u"Cloture transat temporaire"_s);
    auto* text = new QLabel(u"Avant cette opération, il est nécessaire d'aller dans les décomptes et cliquer sur "
                            u"CALCULER pour l'année 2004"_s,
                            this);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_counter);
    layout->addWidget(m_go, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(m_go, &QPushButton::clicked, this, &TFClotureRururez::go);
}

void TFClotureRururez::go()
{
    WaitCursor wait;
    BarProgress progress(nullptr, m_counter);
    try {
        TransatClosing(m_db, m_prompter, progress).run();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}
