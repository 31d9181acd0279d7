#pragma once

#include <QDialog>
#include <optional>

class Database;
class Prompter;
class QLineEdit;
class QPushButton;
class QStatusBar;

// "Duplication d'oeuvre": copies a work with its shares and per-work records
// under a new code (typed, or the next free one of the copies' range) and a
// new title, then re-reads the open lists of works.
class TFdupliOEU final : public QDialog {
    Q_OBJECT

public:
    TFdupliOEU(Database& db, Prompter& prompter, const QString& sourceCocv, QWidget* parent = nullptr);

    // Says "Cocv non trouvé" and does not open when the work is gone.
    int exec() override;
    // OK: duplicates, says so and closes; stays open when the copy is refused.
    void accept() override;

    bool sourceFound() const { return m_sourceTitle.has_value(); }
    QLineEdit* newCocvField() const { return m_newCocv; }
    QLineEdit* newTitleField() const { return m_newTitle; }
    QPushButton* okButton() const { return BOk; }
    // The steps of the copy, as they go.
    QStatusBar* statusLine() const { return m_status; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_source;
    std::optional<QString> m_sourceTitle;
    QLineEdit* m_newCocv;
    QLineEdit* m_newTitle;
    QStatusBar* m_status;
    QPushButton* BAnnuler;
    QPushButton* BOk;
};
