#pragma once

#include "catalogue/WorkReports.h"

#include <QDialog>

class Database;
class Prompter;
class QCheckBox;
class QPushButton;
class QSpinBox;

// "Liste des oeuvres avec quote-parts invalides": the report of the works
// whose shares miss 100 by a point or more, for the whole catalogue or for
// the works paid in a range of distributions.
class TFListeOeQpInvalides final : public QDialog {
    Q_OBJECT

public:
    TFListeOeQpInvalides(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // The range chosen, when "Filtrer les oeuvres par répartition" is ticked.
    workreports::DistributionRange distributionRange() const;
    // Reads the works and lays the report out; throws DatabaseError.
    Report report() const;

    // "Aperçu" and "Imprimer".
    void apercu();
    void imprimer();

    QCheckBox* filterBox() const { return m_filter; }
    QSpinBox* fromField() const { return m_from; }
    QSpinBox* toField() const { return m_to; }

private:
    // The report, or nothing when reading failed (and was said).
    std::optional<Report> readReport();

    Database& m_db;
    Prompter& m_prompter;
    QCheckBox* m_filter;
    QSpinBox* m_from;
    QSpinBox* m_to;
};
