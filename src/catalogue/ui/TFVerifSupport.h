#pragma once

#include "catalogue/PhonoQuantityCheck.h"

#include <QWidget>
#include <optional>

class Database;
class DataGrid;
class Prompter;
class QLabel;
class WorkFormRowsModel;

// "Vérification phono pour le support" and, for a disc group, "Vérification
// phono pour le groupe de disques": every beneficiary of the supports' works
// should be paid on the same quantities in every distribution of the range.
class TFVerifSupport final : public QWidget {
    Q_OBJECT

public:
    // One support: its reference and the name the caller shows.
    TFVerifSupport(Database& db, Prompter& prompter, const SupportReference& reference, const QString& name,
                   int firstRepart, int lastRepart, QWidget* parent = nullptr);
    // Every support of a disc group.
    TFVerifSupport(Database& db, Prompter& prompter, int groupId, int firstRepart, int lastRepart,
                   QWidget* parent = nullptr);

    QSize sizeHint() const override { return {900, 620}; }

    const PhonoQuantityCheck::Result& result() const { return m_result; }
    QString headerText() const;
    DataGrid* summaryGrid() const { return m_summary; }
    DataGrid* detailGrid() const { return m_detail; }

    // "Visualiser Détail" / "VERIFICATION DU GROUPE (détail)".
    void visualiserDetail();
    // "Visualiser Résumé" / "ANALYSE DU GROUPE DE DISQUES".
    void visualiserResume();

private:
    void build();
    void showResult(const PhonoQuantityCheck::Result& result);

    Database& m_db;
    Prompter& m_prompter;
    std::optional<int> m_groupId;
    QString m_subject;
    int m_first;
    int m_last;
    PhonoQuantityCheck::Result m_result;
    QLabel* m_header = nullptr;
    QLabel* m_errors = nullptr;
    WorkFormRowsModel* m_summaryRows = nullptr;
    WorkFormRowsModel* m_detailRows = nullptr;
    DataGrid* m_summary = nullptr;
    DataGrid* m_detail = nullptr;
    bool m_printConfidential = false;

public:
    // "Imprimer les infos confidentielles" of the group card, for the analysis.
    void setPrintConfidential(bool on) { m_printConfidential = on; }
};
