#pragma once

#include <QDialog>

class Database;
class Prompter;
class QComboBox;
class RecordFieldBinder;
class ShareRecord;

// "Données concernant l'ayant droit": one share of a work, modal. "OK"
// stores it (a new one is appended to the work) and closes; "Annuler"
// closes without storing anything.
class TFFicheOAD : public QDialog {
    Q_OBJECT

public:
    // The share is edited in place: after OK it holds what was stored.
    TFFicheOAD(Database& db, Prompter& prompter, ShareRecord& share, QWidget* parent = nullptr);

    QComboBox* holderBox() const { return m_holder; }
    QComboBox* categoryBox() const { return m_category; }
    QComboBox* paidAccountBox() const { return m_paidAccount; }

    void accept() override;

private:
    void buildHolderLists();

    Database& m_db;
    Prompter& m_prompter;
    ShareRecord& m_share;
    RecordFieldBinder* m_binder;
    QComboBox* m_holder;
    QComboBox* m_category;
    QComboBox* m_paidAccount;
};
