#pragma once

#include "core/ui/RecordCard.h"
#include "statements/PriorBalances.h"

#include <optional>

class Database;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class WorkLookupEdit;

// "Saisie des Antériorités": one prior balance. OK stores it with its two
// distribution lines.
class TFSaisieAnteriorites final : public RecordCard {
    Q_OBJECT

public:
    // id: the prior balance to edit; none for a new one.
    TFSaisieAnteriorites(Database& db, Prompter& prompter, std::optional<int> id, QWidget* parent = nullptr);

    // The lists to re-read when the card closes.
    static QString kKind() { return QStringLiteral("ANTERIORITES"); }

    // The prior balance as the fields show it.
    priorbalances::PriorBalance current() const;
    bool isEditing() const override;

    WorkLookupEdit* workField() const { return m_work; }
    QSpinBox* periodField() const { return m_period; }
    QDoubleSpinBox* depField() const { return m_dep; }
    QDoubleSpinBox* drmField() const { return m_drm; }
    QDoubleSpinBox* phonoField() const { return m_phono; }
    QSpinBox* quantityField() const { return m_quantity; }
    QLineEdit* originField() const { return m_origin; }

Q_SIGNALS:
    // The prior balance was stored under that id.
    void stored(int id);

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QDoubleSpinBox* amountField();
    void display(const priorbalances::PriorBalance& balance);

    Database& m_db;
    Prompter& m_prompter;
    priorbalances::PriorBalance m_loaded; // as the fields showed it once loaded or stored
    QString m_storedCocv;
    WorkLookupEdit* m_work = nullptr;
    QSpinBox* m_period = nullptr;
    QDoubleSpinBox* m_dep = nullptr;
    QDoubleSpinBox* m_drm = nullptr;
    QDoubleSpinBox* m_phono = nullptr;
    QSpinBox* m_quantity = nullptr;
    QLineEdit* m_origin = nullptr;
};
