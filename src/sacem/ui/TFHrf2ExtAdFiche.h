#pragma once

#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"
#include "sacem/ExternalHolders.h"

class Database;
class QCheckBox;
class QLineEdit;
class RecordFieldBinder;

// "Edition Ayant Droit Externe": one rights holder of the holding tables,
// with the works it has shares of.
class TFHrf2ExtAdFiche final : public RecordCard {
    Q_OBJECT

public:
    TFHrf2ExtAdFiche(Database& db, Prompter& prompter, ExternalHolderRecord holder, QWidget* parent = nullptr);

    // Opens the card in the main window's area (0: a new holder).
    static TFHrf2ExtAdFiche* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    int holderId() const { return m_holder.id(); }
    ExternalHolderRecord currentRecord() const;
    bool isEditing() const override;
    QSize sizeHint() const override { return {520, 420}; }

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* keyField() const { return m_key; }
    QLineEdit* uniqueCodeField() const { return m_unique; }
    QCheckBox* depositorBox() const { return m_depositor; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QWidget* buildWorksPage();

    Database& m_db;
    Prompter& m_prompter;
    ExternalHolderRecord m_holder;
    RecordFieldBinder* m_binder;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_cae = nullptr;
    QLineEdit* m_key = nullptr;
    QLineEdit* m_unique = nullptr;
    QCheckBox* m_depositor = nullptr;
};
