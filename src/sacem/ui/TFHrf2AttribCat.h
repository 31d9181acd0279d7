#pragma once

#include "core/ui/ListWindowManager.h"
#include "sacem/OriginalPublishers.h"

#include <QWidget>

class Database;
class OriginalPublishersModel;
class Prompter;
class QPushButton;
class QTableView;

// "Editeurs originaux: Attribution des contrats": the contract each original
// publisher of the waiting works is declared under.
class TFHrf2AttribCat final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFHrf2AttribCat(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {820, 460}; }

    // "Créer auto".
    void creerAuto();
    // "Liste des éditeurs originaux sans contrat".
    void imprimerSansContrat();
    // "Supprimer de la liste", for the current row.
    void supprimerDeLaListe();

    QTableView* grid() const { return m_grid; }
    OriginalPublishersModel* model() const { return m_model; }

    QString listKind() const override;
    void refresh() override;

private:
    Database& m_db;
    Prompter& m_prompter;
    OriginalPublishers m_service;
    OriginalPublishersModel* m_model;
    QTableView* m_grid;
};
