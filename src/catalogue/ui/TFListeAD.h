#pragma once

#include "core/ui/ListWindowManager.h"

#include <QString>
#include <QWidget>
#include <functional>

class DataGrid;
class Database;
class Prompter;
class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SqlGridModel;
struct Report;

// "Liste des ayants droit": the search of the rights holders, their list,
// and what is done from it (cards, deletion, duplicates, directory export,
// key change, group of works). Rows are dragged out of the grid under
// kRightsHolderListMimeType.
class TFListeAD : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeAD(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFListeAD() override;

    QString listKind() const override { return QStringLiteral("AD"); }
    // Reads the rows of the last search again, keeping the current one.
    void refresh() override;

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* keyField() const { return m_key; }
    QCheckBox* groupsBox() const { return m_groups; }
    QPushButton* searchButton() const { return BRechercher; }
    DataGrid* grid() const { return m_grid; }
    // A command of the menus by its caption ("Actualiser"), or nullptr.
    QAction* action(const QString& caption) const;

    // The key and name of the current row; empty when there is none.
    QString selectedKey() const;
    QString selectedName() const;

    // The directory the directory export writes to (the program's own unless set).
    void setExportDirectory(const QString& directory) { m_exportDirectory = directory; }
    // Shows the duplicate report (the print preview unless set).
    void setReportViewer(std::function<void(const Report&)> viewer) { m_reportViewer = std::move(viewer); }

    void rechercher();
    void creer();
    void modifier();
    void actualiser();
    void exporterAnnuaire();
    void changerCodeCle();
    void supprimer();
    void chercherDoublons();
    void creerGroupeOeuvres();
    // Opens "Attribuer un reversement" on the selected holder.
    void attribuerReversement();
    // "Calcul de rentabilité nette" / "pondérée" of the current holder, printed.
    void rentabiliteNette();
    void rentabilitePonderee();

    // The size the window opens at in the main window's area when none is kept.
    QSize sizeHint() const override { return {560, 480}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchPage();
    void buildMenus(class QVBoxLayout* layout);
    QAction* addCommand(class QMenu* menu, const QString& caption, void (TFListeAD::*slot)());
    bool runSearch(bool keepCurrentRow);
    void startDrag();
    void showReport(const Report& report);

    Database& m_db;
    Prompter& m_prompter;
    QTabWidget* m_tabs;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_key = nullptr;
    QCheckBox* m_groups = nullptr;
    QPushButton* BRechercher = nullptr;
    DataGrid* m_grid = nullptr;
    SqlGridModel* m_model = nullptr;
    QList<QAction*> m_commands;
    QString m_exportDirectory;
    std::function<void(const Report&)> m_reportViewer;
    QPoint m_pressPosition;
    bool m_pressed = false;
};

// What a drag of rows of the list carries: their keys, one a line.
inline constexpr char kRightsHolderListMimeType[] = "application/x-lirado-liste-ayants-droit";
