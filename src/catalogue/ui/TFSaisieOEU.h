#pragma once

#include "catalogue/WorkRecord.h"
#include "core/ui/RecordCard.h"

#include <QList>
#include <QString>

class Database;
class Prompter;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class RecordFieldBinder;
class WorkDetailsTab;
class WorkFormTab;
class WorkGeneralRightsTab;
class WorkLinksTab;
class WorkPhonoTab;
class WorkSharesPanel;

// "Ajout/Visu d'oeuvre": one work with its shares and its records, inside
// the main window (several may be open). The form walks the works in the
// order of their codes. Typing in a field (or "Modifier") puts the work in
// edit: the browse toolbar gives way to "Valider" and "Annuler les
// modifications", and closing the form then asks whether to store it.
// Shares and the records of the other tabs are stored as soon as their own
// dialogs or cells are.
class TFSaisieOEU : public RecordCard {
    Q_OBJECT

public:
    TFSaisieOEU(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFSaisieOEU() override;

    // Shows the work; false (the user has been told) when there is none.
    bool openWork(const QString& cocv);
    // "Créer": a new work stored at once with its temporary code, in edit.
    bool createWork();
    // "Modifier".
    void startEditing();
    // "Supprimer": the work's own row only; the form moves to the next work
    // (or the previous one) and closes when none is left.
    void deleteWork();
    // "Première", "Précédente", "Suivante", "Dernière".
    void moveTo(WorkStore::Move move);
    // "Valider": stores the work; false when it was refused.
    bool validate();
    // "Annuler les modifications".
    void cancelChanges();
    // The header's button: a picture of the window in the print preview.
    void printSnapshot();
    void openContractsFolder();
    // "Créer les contrats": asks to store the work first when it is in edit.
    void createContracts();

    bool isEditing() const override { return m_inEdit; }
    const QString& cocv() const { return m_cocv; }
    const WorkRecord& record() const { return m_record; }

    // The form's parts, for the tests and the navigator.
    QTabWidget* tabs() const { return m_tabs; }
    WorkSharesPanel* sharesPanel() const { return m_shares; }
    WorkPhonoTab* phonoTab() const { return m_phono; }
    WorkGeneralRightsTab* generalRightsTab() const { return m_generalRights; }
    QToolBar* browseBar() const { return m_browseBar; }
    QToolBar* editBar() const { return m_editBar; }
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* codeField() const { return m_code; }
    QPlainTextEdit* conditionsField() const { return m_conditions; }
    QAction* createContractsAction() const { return m_createContracts; }
    // A field of the work by its column name ("SousTitre", "Genre"...).
    QWidget* fieldWidget(const QString& name) const;

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QWidget* buildHeader();
    QWidget* buildGeneralTab();
    QWidget* buildSacemTab();
    QWidget* buildNotesTab();
    QWidget* buildContractTab();
    void buildToolBars(QWidget* parent);
    void buildDetailTabs();

    void showRecord();
    void setEditState(bool editing);
    void showCurrentTab();
    void userEdited();

    Database& m_db;
    Prompter& m_prompter;
    WorkStore m_store;
    WorkRecord m_record;
    QString m_cocv;
    bool m_inEdit = false;

    RecordFieldBinder* m_binder;
    QToolBar* m_browseBar = nullptr;
    QToolBar* m_editBar = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_code = nullptr;
    QPlainTextEdit* m_conditions = nullptr;
    QAction* m_createContracts = nullptr;
    QTabWidget* m_tabs = nullptr;
    WorkSharesPanel* m_shares = nullptr;
    WorkPhonoTab* m_phono = nullptr;
    WorkGeneralRightsTab* m_generalRights = nullptr;
    QList<WorkFormTab*> m_workTabs;
};
