#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>

class DataGrid;
class Database;
class Prompter;
class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFListeOeuModel;

// "Liste des oeuvres": the search of works (title with "*" as joker, code,
// catalogue number), the list found, and what is done from it: open a work,
// create, delete, duplicate, change a code, the two share checks. Rows can be
// dragged onto a group of works.
class TFListeOeu final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeOeu(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFListeOeu() override;

    QString listKind() const override;
    QSize sizeHint() const override;
    // Reads the rows of the last search again, keeping the current work.
    void refresh() override;

    // "Rechercher": lists the works matching the three fields and shows "Liste".
    void rechercher();
    // The code of the current row; empty when there is none.
    QString currentCocv() const;

    // The commands, as the tool bar and the "Actions..." menu run them.
    void creer();
    void modifier();
    void supprimer();
    void actualiser();
    void dupliquer();
    void listeSansAyantDroit();
    void listeQuotePartsInvalides();
    // "Recherche d'oeuvres perdues".
    void rechercheOeuvresPerdues();
    void faireCorrespondance();
    void changerCodeOeuvre();
    void supprimerSansAyantDroit();

    QLineEdit* titleField() const { return m_title; }
    QLineEdit* cocvField() const { return m_cocv; }
    QLineEdit* cotageField() const { return m_cotage; }
    QPushButton* searchButton() const { return BRechercher; }
    QTabWidget* tabs() const { return m_tabs; }
    DataGrid* grid() const { return m_grid; }
    TFListeOeuModel* model() const { return m_model; }
    // A command of the tool bar or of the "Actions..." menu by its caption.
    QAction* action(const QString& caption) const;

private:
    QWidget* buildSearchTab();
    void buildCommands();
    QAction* addCommand(const QString& caption, void (TFListeOeu::*run)());
    void updateCommands();
    bool searched() const;
    // Every open list of works, this one included.
    void refreshWorkLists();

    Database& m_db;
    Prompter& m_prompter;
    QTabWidget* m_tabs;
    QLineEdit* m_title;
    QLineEdit* m_cocv;
    QLineEdit* m_cotage;
    QPushButton* BRechercher;
    DataGrid* m_grid;
    TFListeOeuModel* m_model;
    QList<QAction*> m_commands;
    QList<QAction*> m_rowCommands; // need a current work
    int m_refreshes = 0;
};
