#pragma once

#include "core/ui/RecordCard.h"
#include "distributions/DirectRights.h"

class Database;
class GridPicker;
class ListWindowManager;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class RecordFieldBinder;

// "Saisie de droits directs": one receipt received outside SACEM. The fields
// shown follow the kind of rights: a song book or a work, a quantity, a
// currency. "OK" stores the row and re-reads the open lists of direct
// rights; "Annuler" drops the changes; closing it any other way with changes
// asks first.
class TFSaisieDroitsDirects final : public RecordCard {
    Q_OBJECT

public:
    TFSaisieDroitsDirects(Database& db, Prompter& prompter, DirectRightRecord record, QWidget* parent = nullptr);

    // The forms open in the main window's area, several at once. A stored row
    // already shown by a form brings that form forward. nullptr when the row
    // cannot be read (the user is told).
    static TFSaisieDroitsDirects* openNew(ListWindowManager& windows, Database& db, Prompter& prompter);
    static TFSaisieDroitsDirects* openRow(ListWindowManager& windows, Database& db, Prompter& prompter, qint64 id);
    // A new row holding a copy of a stored one (not its song book).
    static TFSaisieDroitsDirects* openCopyOf(ListWindowManager& windows, Database& db, Prompter& prompter, qint64 id);

    // The stored row shown; 0 for a row not stored yet.
    qint64 rowId() const { return m_record.id(); }
    // The row as the fields show it now.
    DirectRightRecord currentRecord() const;
    bool isEditing() const override;
    QSize sizeHint() const override { return {560, 520}; }

    // Shows the fields the chosen kind of rights asks for, and the caption of
    // the amount.
    void applyKindRules();

    QComboBox* kindField() const { return m_kind; }
    QLineEdit* provenanceField() const { return m_provenance; }
    QComboBox* imputationField() const { return m_imputation; }
    GridPicker* songBookField() const { return m_songBook; }
    QSpinBox* periodField() const { return m_period; }
    GridPicker* workField() const { return m_work; }
    NumberEdit* amountField() const { return m_amount; }
    QLabel* amountLabel() const { return m_amountLabel; }
    QComboBox* currencyField() const { return m_currency; }
    NumberEdit* quantityField() const { return m_quantity; }
    QCheckBox* creditField() const { return m_credit; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEntryTab();
    void loadChoices();
    void showRecord();

    Database& m_db;
    Prompter& m_prompter;
    DirectRightRecord m_record;
    RecordFieldBinder* m_binder;
    QFormLayout* m_form = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_provenance = nullptr;
    QComboBox* m_imputation = nullptr;
    GridPicker* m_songBook = nullptr;
    QSpinBox* m_period = nullptr;
    GridPicker* m_work = nullptr;
    QLabel* m_amountLabel = nullptr;
    NumberEdit* m_amount = nullptr;
    QComboBox* m_currency = nullptr;
    NumberEdit* m_quantity = nullptr;
    QCheckBox* m_credit = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};
