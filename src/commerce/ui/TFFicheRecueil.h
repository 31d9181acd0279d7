#pragma once

#include "commerce/SongBooks.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"

#include <QStringList>
#include <optional>

class Database;
class DataGrid;
class ListWindowManager;
class NumberEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RecordFieldBinder;
class SqlGridModel;

// "Fiche recueil": one song book and the works attached to it. Works are
// attached by dragging them from the list of works onto the grid; nothing
// else can be dropped there. "Enregistrer" stores the song book and closes,
// "Annuler les modifications" drops the changes and closes; closing it any
// other way with changes asks first.
class TFFicheRecueil final : public RecordCard, public RefreshableList {
    Q_OBJECT

public:
    TFFicheRecueil(Database& db, Prompter& prompter, SongBookRecord book, QWidget* parent = nullptr);

    // Opens a card in the main window's area on the song book, or on a new one
    // for 0; a song book already on a card brings that card forward. nullptr
    // when the song book cannot be read (the user is told).
    static TFFicheRecueil* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    // 0 until the song book is stored.
    int songBookId() const { return m_book.id(); }
    // The song book as the fields show it now.
    SongBookRecord currentRecord() const;
    bool isEditing() const override;
    QSize sizeHint() const override { return {600, 540}; }

    // "RECUEILS": the attached works are re-read when the song book changed
    // elsewhere (deleted from the list); what is being typed stays.
    QString listKind() const override;
    void refresh() override;

    // Attaches the works the song book lacks, storing a new song book first
    // (its attachments need its number); gives how many were attached.
    int attachWorks(const QStringList& cocvs);
    // "Détacher": the current work leaves the song book, after Yes.
    void detacher();

    QLineEdit* isbnField() const { return m_isbn; }
    QLineEdit* authorsField() const { return m_authors; }
    QLineEdit* titleField() const { return m_title; }
    NumberEdit* shareField() const { return m_share; }
    QSpinBox* worksCountField() const { return m_count; }
    QGroupBox* worksBox() const { return m_box; }
    DataGrid* worksGrid() const { return m_grid; }
    QPushButton* detachButton() const { return m_detach; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    QWidget* buildGeneralPage();
    void showBook();
    void showFields();
    void reloadWorks();
    void openCurrentWork(int row);

    Database& m_db;
    Prompter& m_prompter;
    SongBookRecord m_book;
    RecordFieldBinder* m_binder;
    QLineEdit* m_isbn = nullptr;
    QLineEdit* m_authors = nullptr;
    QLineEdit* m_title = nullptr;
    NumberEdit* m_share = nullptr;
    QSpinBox* m_count = nullptr;
    QGroupBox* m_box = nullptr;
    SqlGridModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_detach = nullptr;
    int m_worksOf = -1; // the song book whose works the grid reads
};
