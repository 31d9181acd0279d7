#pragma once

#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"
#include "sacem/WaitingWorks.h"

#include <QList>

class Database;
class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class RecordFieldBinder;
class WorkFormRowsModel;

// "Oeuvre en attente": a waiting work and its shares. Catalogue holders
// dragged from the list of rights holders onto the shares become shares of
// the work through their holding row.
class TFHrf2OAD final : public RecordCard {
    Q_OBJECT

public:
    TFHrf2OAD(Database& db, Prompter& prompter, WaitingWorkRecord work, QList<WaitingShare> shares,
              QWidget* parent = nullptr);

    // Opens the card of the work in the main window's area (0: a new work);
    // a work already on a card brings that card forward.
    static TFHrf2OAD* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    int workId() const { return m_work.id(); }
    WaitingWorkRecord currentRecord() const;
    const QList<WaitingShare>& currentShares() const { return m_shares; }
    bool isEditing() const override;
    QSize sizeHint() const override { return {820, 640}; }

    // "Ajouter un ayant droit": a share of the holder chosen beside the button.
    void ajouterAyantDroit();
    // A share of that holding holder.
    void addShareOf(qint64 idAd);
    // "Supprimer un ayant droit": the current share after Yes.
    void supprimerAyantDroit();
    // Catalogue holders (their keys) dropped on the shares.
    int adoptHolders(const QStringList& keys);
    // "Enregistrer sans fermer".
    bool enregistrer();

    // The footer of a percentage column is drawn in red when its total is not valid.
    bool totalIsValid(int gridColumn) const;

    DataGrid* sharesGrid() const { return m_grid; }
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* cotageField() const { return m_cotage; }
    QLineEdit* sacemCodeField() const { return m_code; }
    QComboBox* holderChoice() const { return m_holderChoice; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildOtherPage();
    QWidget* buildSharesBox();
    void fillChoices();
    void showWork();
    void showShares();
    void sharesChanged();
    void depositorChosen();

    Database& m_db;
    Prompter& m_prompter;
    WaitingWorkRecord m_work;
    QList<WaitingShare> m_shares;
    QList<WaitingShare> m_storedShares;
    RecordFieldBinder* m_binder;
    WorkFormRowsModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_cotage = nullptr;
    QLineEdit* m_code = nullptr;
    QComboBox* m_company = nullptr;
    QComboBox* m_depositor = nullptr;
    QComboBox* m_holderChoice = nullptr;
    bool m_sharesEdited = false;
};
