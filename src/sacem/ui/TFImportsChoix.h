#pragma once

#include <QDialog>

class Database;
class Prompter;
class QComboBox;
class QLineEdit;
class QPushButton;
struct ExternalImportChoice;

// "Choix du type d'import": a partner's catalogue file, its format, the
// sub-publisher holding it in France and the partner who sent it; "Importer"
// checks them and hands the file to the reader of its format.
class TFImportsChoix final : public QDialog {
    Q_OBJECT

public:
    TFImportsChoix(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    ExternalImportChoice choice() const;
    // "Importer": true when a reader loaded the file.
    bool importer();

    QComboBox* formatChoice() const { return m_format; }
    QLineEdit* fileField() const { return m_file; }
    QComboBox* subPublisherChoice() const { return m_subPublisher; }
    QComboBox* senderChoice() const { return m_sender; }
    QPushButton* importButton() const { return m_import; }

private:
    void chooseFile();

    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_format;
    QLineEdit* m_file;
    QComboBox* m_subPublisher;
    QComboBox* m_sender;
    QPushButton* m_import;
};
