#pragma once

#include <QDialog>

class Database;
class Prompter;
class QProgressBar;
class QSpinBox;

// "Recherche des oeuvres perdues": works named by the imported lines of a
// range that the catalogue lacks, listed and, on request, created.
class TFrechercheOePerdues final : public QDialog {
    Q_OBJECT

public:
    TFrechercheOePerdues(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // "Visualiser": the printed list.
    void visualiser();
    // "Créer les oeuvres perdues": all of them in one go; gives how many.
    int creer();

    QSpinBox* firstRepart() const { return m_first; }
    QSpinBox* lastRepart() const { return m_last; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QProgressBar* m_bar;
};
