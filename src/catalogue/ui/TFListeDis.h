#pragma once

#include "catalogue/SupportReference.h"
#include "core/ui/ListWindowManager.h"

#include <QPoint>
#include <optional>
#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QLineEdit;
class QSpinBox;
class SqlGridModel;

// "Liste des supports": the sound supports with their number of works, from
// which their cards and their phono check open; rows are dragged onto disc
// groups.
class TFListeDis final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeDis(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {760, 480}; }

    // "DIS": re-read when a support card closes.
    QString listKind() const override;
    void refresh() override;

    // "Actualiser" and Enter in "Réf. contient".
    void actualiser();
    // "Supprimer": the support and its links after Yes; its phono lines stay.
    void supprimer();
    // "&Vérifier": the phono check of the current support over the range.
    void verifier();
    // Double-click: the card of the current support.
    void ouvrir();
    // "Hit Parade": the supports by copies sold, printed.
    void hitParade();

    // The reference of the current row; nothing when the list is empty.
    std::optional<SupportReference> currentReference() const;
    QString currentName() const;

    DataGrid* grid() const { return m_grid; }
    QLineEdit* referenceFilter() const { return m_filter; }
    QSpinBox* firstRepart() const { return m_first; }
    QSpinBox* lastRepart() const { return m_last; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();

    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QLineEdit* m_filter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    bool m_pressed = false;
    QPoint m_pressPosition;
};
