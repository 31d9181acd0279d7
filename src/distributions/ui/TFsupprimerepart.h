/*
 * Declares the deletion form. Its accessors hand out the widgets, so a caller can set the kind and
 * criteria and then call supprimer(), exactly as the Supprimer button does. The form keeps
 * references to the database and the prompter, so both must outlive it.
 */
#pragma once

#include <QWidget>

class Database;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Supprimer une répartition": deletes the general-rights or phono lines of a
// distribution number, of an imported file, or of both at once.
class TFsupprimerepart : public QWidget {
    Q_OBJECT

public:
    TFsupprimerepart(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QRadioButton* generalRightsChoice() const { return m_generalRights; }
    QRadioButton* phonoChoice() const { return m_phono; }
    QCheckBox* numberBox() const { return m_useNumber; }
    QLineEdit* numberField() const { return m_number; }
    QCheckBox* fileBox() const { return m_useFile; }
    QLineEdit* fileField() const { return m_file; }
    QLabel* statusLine() const { return m_status; }
    QPushButton* deleteButton() const { return BSupprimer; }

    // Runs one deletion with the current choices and may untick a criterion box whose field is
    // empty.
    void supprimer();

    QSize sizeHint() const override { return {420, 230}; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QRadioButton* m_generalRights;
    QRadioButton* m_phono;
    QCheckBox* m_useNumber;
    QLineEdit* m_number;
    QCheckBox* m_useFile;
    QLineEdit* m_file;
    QLabel* m_status;
    QPushButton* BSupprimer;
};
