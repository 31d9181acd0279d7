#pragma once

#include "catalogue/DiscGroups.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"

class Database;
class DataGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class SqlGridModel;

// "Groupes de disques": one release, the supports it gathers (dropped from
// the list of supports), its free list of works, its follow-up log and the
// phono check of all its supports.
class TFFicheGroupeDisques final : public RecordCard {
    Q_OBJECT

public:
    TFFicheGroupeDisques(Database& db, Prompter& prompter, ListWindowManager& windows,
                         DiscGroupStore::DiscGroup group, QWidget* parent = nullptr);

    // A card on the group (the open one when there is one), or on a new group for 0.
    static TFFicheGroupeDisques* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    int groupId() const { return m_group.id; }
    QSize sizeHint() const override { return {720, 560}; }

    // Links the dropped supports the group lacks; gives how many.
    int linkSupports(const QList<int>& supportIds);
    // "Détacher": the current support leaves the group after Yes.
    void detacher();
    // "Ajouter" of "Suivi": the note typed under the log.
    void ajouterSuivi();
    // Deletes the current follow-up line after Yes.
    void supprimerSuivi();
    // "Enregistrer sans fermer".
    bool enregistrer();
    // "Analyse": the phono check of every support of the group.
    void analyse();

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* nameField() const { return m_name; }
    DataGrid* supportsGrid() const { return m_supports; }
    DataGrid* followUpGrid() const { return m_followUps; }
    QCheckBox* confidentialPrint() const { return m_printConfidential; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildSupportsPage();
    QWidget* buildFollowUpPage();
    void showGroup();
    void readLinks();
    // A new group must be stored before its links and notes can be.
    bool ensureStored();

    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    DiscGroupStore::DiscGroup m_group;
    QTabWidget* m_tabs;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_performer = nullptr;
    QLineEdit* m_label = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_released = nullptr;
    QSpinBox* m_year = nullptr;
    QLineEdit* m_supportKind = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPlainTextEdit* m_works = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    QCheckBox* m_printConfidential = nullptr;
    SqlGridModel* m_supportsModel = nullptr;
    DataGrid* m_supports = nullptr;
    SqlGridModel* m_followUpModel = nullptr;
    DataGrid* m_followUps = nullptr;
    QDateEdit* m_noteDate = nullptr;
    QSpinBox* m_noteType = nullptr;
    QCheckBox* m_noteSecret = nullptr;
    QLineEdit* m_noteTitle = nullptr;
    QPlainTextEdit* m_noteText = nullptr;
};
