#pragma once

#include "core/ui/ListWindowManager.h"

#include <QDialog>
#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class SqlGridModel;

// "Liste des films": the films whose soundtrack uses works of the catalogue,
// their cards, their check and the printed list.
class TFListeFilms final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeFilms(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {700, 460}; }
    QString listKind() const override;
    void refresh() override;

    // "&Modifier" and double-click: the card of the current film.
    void modifier();
    // "&Vérifier": the film check over the range.
    void verifier();
    // "Imprimer la liste des films".
    void imprimer();

    QString currentCode() const;
    DataGrid* grid() const { return m_grid; }
    QSpinBox* firstRepart() const { return m_first; }
    QSpinBox* lastRepart() const { return m_last; }

private:
    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QSpinBox* m_first;
    QSpinBox* m_last;
};

// "Imprimer la liste des films": the films whose marker holds one text and
// not another, with their works when asked.
class TFImprimeFilms final : public QDialog {
    Q_OBJECT

public:
    TFImprimeFilms(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // "&Visualiser".
    void visualiser();

    QLineEdit* keepField() const { return m_keep; }
    QLineEdit* rejectField() const { return m_reject; }
    QCheckBox* withWorks() const { return m_withWorks; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_keep;
    QLineEdit* m_reject;
    QCheckBox* m_withWorks;
};
