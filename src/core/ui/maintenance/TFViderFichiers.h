#pragma once

#include <QDialog>
#include <QList>

class Database;
class Prompter;
class QCheckBox;

// "Vider les fichiers": empties the groups of tables the support technician
// ticks, after a warning and a last question.
class TFViderFichiers final : public QDialog {
    Q_OBJECT

public:
    TFViderFichiers(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // The check boxes, in the order of TableEmptier::boxes().
    const QList<QCheckBox*>& boxes() const { return m_boxes; }

    void tous();
    void aucun();
    // "Vider !": asks, then empties the ticked groups.
    void vider();

private:
    Database& m_db;
    Prompter& m_prompter;
    QList<QCheckBox*> m_boxes;
};
