#pragma once

#include "catalogue/DepShareCheck.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QLabel;
class WorkFormRowsModel;

// Rows of a DEP share check: the groups per work, beneficiary and share, and
// the totals per work, with the consistency of each beneficiary's share.
class DepShareCheckView final : public QWidget {
    Q_OBJECT

public:
    DepShareCheckView(Prompter& prompter, const QString& layoutKey, QWidget* parent = nullptr);
    void showResult(const DepShareCheck::Result& result);

    DataGrid* detailGrid() const { return m_detail; }
    DataGrid* summaryGrid() const { return m_summary; }

private:
    WorkFormRowsModel* m_detailRows = nullptr;
    WorkFormRowsModel* m_summaryRows = nullptr;
    DataGrid* m_detail;
    DataGrid* m_summary;
    QLabel* m_errors;
};

// "Vérification DEP purs pour le film": each beneficiary of the film's works
// should keep the same performance share across the distributions of origin.
class TFVerifFilm final : public QWidget {
    Q_OBJECT

public:
    TFVerifFilm(Database& db, Prompter& prompter, const QString& codeFilm, int firstOrigin, int lastOrigin,
                QWidget* parent = nullptr);

    QSize sizeHint() const override { return {900, 600}; }
    const DepShareCheck::Result& result() const { return m_result; }
    DepShareCheckView* view() const { return m_view; }

    void imprimerDetail();
    void imprimerResume();

private:
    QStringList header() const;

    Prompter& m_prompter;
    QString m_code;
    int m_first;
    int m_last;
    DepShareCheck::Result m_result;
    DepShareCheckView* m_view;
};

// "Vérification DEP purs pour l'oeuvre": the work's audiovisual income by
// beneficiary and share, for one distribution of origin or all.
class TFVerifOeuDG final : public QWidget {
    Q_OBJECT

public:
    TFVerifOeuDG(Database& db, Prompter& prompter, const QString& cocv, int origin, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {820, 560}; }
    const DepShareCheck::Result& result() const { return m_result; }
    DepShareCheckView* view() const { return m_view; }
    QString status() const;

    // "&résumé": every distribution, by title, beneficiary and share.
    void resume();
    // "&détail": every general-rights line of the work by heading.
    void detail();

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_cocv;
    DepShareCheck::Result m_result;
    DepShareCheckView* m_view;
    QLabel* m_status;
};
