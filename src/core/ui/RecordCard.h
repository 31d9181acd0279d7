#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class Prompter;
class QPushButton;

// The base of the record cards: a record shown in fields above "OK" and
// "Annuler". OK stores the record and closes, "Annuler" drops the changes
// and closes; closing the card any other way (Escape, the title bar, the main
// window closing) while the record is being edited asks the card's own
// question with Yes (store), No (drop) and Cancel (stay open). However it
// closes, the open lists of its kind are re-read.
//
// A card can be shown modally (exec), free-standing, or inside the main
// window's MDI area: in the area its frame closes with it.
class RecordCard : public QDialog {
    Q_OBJECT

public:
    // kind: the lists to re-read when the card closes ("AD", "OEU"...).
    // placementKey: the preference sub-key of its placement, empty for none.
    RecordCard(Prompter& prompter, QString kind, const QString& placementKey = {},
               QWidget* parent = nullptr);

    const QString& kind() const { return m_kind; }
    // True while the shown data differ from what was loaded or last stored.
    virtual bool isEditing() const { return m_editing; }

    // Where the subclass lays out its fields.
    QWidget* body() const { return m_body; }
    // "OK" and "Annuler"; a card may rename them ("Enregistrer la fiche").
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // One record set with changes not stored, asked about on closing.
    struct PendingEdit {
        QString question;
        std::function<bool()> save;      // false: refused, the card stays open
        std::function<void()> discard;
        std::function<void()> beforeAsk; // e.g. bring its tab to the front
    };

Q_SIGNALS:
    // The card has closed (hidden, about to be deleted if it is set to).
    void recordClosed(const QString& kind);

public Q_SLOTS:
    // OK: stores the record, then closes; stays open when storing is refused.
    void accept() override;
    // Closing by other means: asks when editing.
    void reject() override;
    // "Annuler": drops the changes without asking, then closes.
    void cancelEdits();
    void markEdited() { setEditing(true); }

protected:
    void setEditing(bool editing) { m_editing = editing; }

    // The question asked when the card closes while editing (each card has
    // its own wording).
    virtual QString closeQuestion() const = 0;
    // Stores the record; false when it is refused (the subclass has said why).
    virtual bool save() = 0;
    // Drops the changes.
    virtual void discard() = 0;
    // The record sets asked about, in order. By default the one record of the
    // card when it is being edited; cards holding several record sets (a
    // holder with its payments...) list each one that has pending changes.
    virtual QList<PendingEdit> pendingEdits();

    // Marks the card as edited when the user changes a field under root: line
    // edits, check and radio buttons, combo boxes, spin boxes, date editors,
    // text boxes. Fields filled by the program after this call also count:
    // call setEditing(false) once the record is loaded.
    void watchEdits(QWidget* root);

private:
    bool saveAll();
    bool confirmClose();
    void finish(int result);

    Prompter& m_prompter;
    QString m_kind;
    bool m_editing = false;
    bool m_finishing = false;
    QWidget* m_body;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
