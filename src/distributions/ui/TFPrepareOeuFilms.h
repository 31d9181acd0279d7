#pragma once

#include "distributions/WorksByRevenue.h"

#include <QDialog>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// "Oeuvres présentes dans des films": the works of a company by kind of
// revenue over a range of distributions of origin, printed.
class TFPrepareOeuFilms final : public QDialog {
    Q_OBJECT

public:
    TFPrepareOeuFilms(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // The choices as the fields show them.
    WorksByRevenue::Request request() const;
    // "Démarrer": the rows, previewed.
    void demarrer();

    QComboBox* company() const { return m_company; }
    QSpinBox* firstOrigin() const { return m_first; }
    QSpinBox* lastOrigin() const { return m_last; }
    QRadioButton* localWorks() const { return m_local; }
    QRadioButton* foreignWorks() const { return m_foreign; }
    QCheckBox* filmDetail() const { return m_films; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_company;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QRadioButton* m_local;
    QRadioButton* m_foreign;
    QRadioButton* m_all;
    QCheckBox* m_films;
};
