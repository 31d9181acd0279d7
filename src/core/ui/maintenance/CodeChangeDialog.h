#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The two-field window shared by the change of a rights-holder key and of a
// work code: the current code, the new one, "Annuler" and "OK". "OK" hands
// both texts to the change; the window closes once the change is done.
class CodeChangeDialog : public QDialog {
    Q_OBJECT

public:
    QLineEdit* currentField() const { return m_current; }
    QLineEdit* newField() const { return m_new; }
    QPushButton* okButton() const { return BOk; }

    void accept() override;

protected:
    struct Texts {
        QString title;
        QString currentLabel;
        QString newLabel;
        QString note; // may be empty
    };
    CodeChangeDialog(const Texts& texts, const QString& currentCode, QWidget* parent);

    // Runs the change; true when it was done.
    virtual bool change(const QString& currentCode, const QString& newCode) = 0;

private:
    QLineEdit* m_current;
    QLineEdit* m_new;
    QPushButton* BAnnuler;
    QPushButton* BOk;
};
