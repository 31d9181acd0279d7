#pragma once

#include "catalogue/RightsHolderRecord.h"
#include "core/ui/RecordCard.h"

#include <memory>

class Database;
class HolderDetailPanel;
class HolderFieldBinder;
class HolderGroupTab;
class HolderWorksTab;
class ListWindowManager;
class QLineEdit;
class QTabWidget;

// "Ajout/visu d'ayants droit": the card of one rights holder with his
// payments, exceptional credits and balances, his works and, for a group,
// its members. "Enregistrer la fiche" stores every set being edited, then
// closes; "Annuler les modifications" drops them, then closes; closing any
// other way asks about each set being edited, in a fixed order.
class TFSaisieAD final : public RecordCard {
    Q_OBJECT

public:
    TFSaisieAD(Database& db, Prompter& prompter, RightsHolderRecord record, QWidget* parent = nullptr);
    ~TFSaisieAD() override;

    // Opens a card in the main window's area on the first row holding the
    // key, or on a new holder when the key is empty; nullptr when no row
    // holds the key (the user is told).
    static TFSaisieAD* open(ListWindowManager& windows, Database& db, Prompter& prompter, const QString& codeCle);

    // The holder as the fields show him now.
    RightsHolderRecord currentRecord() const;
    bool isEditing() const override;
    // The size the card opens at when no placement is kept.
    QSize sizeHint() const override { return {760, 640}; }

    QTabWidget* tabs() const { return m_tabs; }
    // The widget of a field of AD ("Nom", "Adr1", "RetenueSource"...).
    QWidget* field(const QString& name) const;
    HolderDetailPanel* paymentsPanel() const { return m_payments; }
    HolderDetailPanel* creditsPanel() const { return m_credits; }
    HolderDetailPanel* balancesPanel() const { return m_balances; }
    HolderWorksTab* worksTab() const { return m_works; }
    HolderGroupTab* groupTab() const { return m_group; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;
    QList<PendingEdit> pendingEdits() override;

private:
    QWidget* buildHeader();
    QWidget* buildPaymentsTab(const QList<LookupItem>& companies);
    QWidget* buildBalancesTab(const QList<LookupItem>& companies);
    void showHolder();
    void tabShown(int index);
    bool holderModified() const;

    Database& m_db;
    Prompter& m_prompter;
    RightsHolderRecord m_record;
    std::unique_ptr<HolderFieldBinder> m_fields;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_keyField = nullptr;
    QWidget* m_paymentsPage = nullptr;
    HolderDetailPanel* m_payments = nullptr;
    HolderDetailPanel* m_credits = nullptr;
    HolderDetailPanel* m_balances = nullptr;
    HolderWorksTab* m_works = nullptr;
    HolderGroupTab* m_group = nullptr;
};
