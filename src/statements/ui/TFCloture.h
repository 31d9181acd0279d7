#pragma once

#include "core/report/TableReport.h"
#include "statements/HalfYearClosingRow.h"

#include <QWidget>
#include <functional>
#include <optional>

class ClosingGridBands;
class DataGrid;
class Database;
class Prompter;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;

// "Clôture": the half-year closing of the last statements sent. "&Calculer"
// shows what each rights holder's account becomes, "Aperçu / Imprimer"
// prints it and "Mettre à jour les comptes" writes it.
class TFCloture final : public QWidget {
    Q_OBJECT

public:
    using TableViewer = std::function<void(const TableReport&)>;

    // The grid columns, in the order of the built-in layout.
    enum Column { Soc, Nom, Montant, OCredit, OAcompte, Du, NCredit, NAcompte, ColumnCount };

    TFCloture(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFCloture() override;
    // Wide enough for every column without scrolling.
    QSize sizeHint() const override { return {1160, 640}; }

    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QPushButton* calculateButton() const { return BCalculer; }
    QPushButton* previewButton() const { return BApercu; }
    QPushButton* updateButton() const { return BMiseAJour; }
    QPushButton* cancelButton() const { return BAnnuler; }
    QLabel* taskLabel() const { return m_task; }
    DataGrid* grid() const { return m_grid; }
    ClosingGridBands* bands() const { return m_bands; }
    // The list last calculated, with the range it was calculated for.
    const std::optional<ClosingList>& closingList() const { return m_list; }
    // How the closing list report is shown (the print preview unless set).
    void setTableViewer(TableViewer viewer) { m_viewer = std::move(viewer); }

    // "&Calculer".
    void calculer();
    // "Aperçu / Imprimer".
    void apercu();
    // "Mettre à jour les comptes".
    void mettreAJour();

private:
    void showList();
    void setBusy(bool busy);

    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QPushButton* BCalculer;
    QPushButton* BApercu;
    QPushButton* BMiseAJour;
    QPushButton* BAnnuler;
    QLabel* m_task;
    QProgressBar* m_bar;
    QStandardItemModel* m_model;
    DataGrid* m_grid;
    ClosingGridBands* m_bands;
    std::optional<ClosingList> m_list;
    TableViewer m_viewer;
};
