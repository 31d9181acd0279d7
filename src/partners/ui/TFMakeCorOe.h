#pragma once

#include <QDialog>

class Database;
class Prompter;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Creation d'une oeuvre de correspondance": a partner publisher's
// seven-digit code for one work. The partner chosen last is proposed again.
class TFMakeCorOe final : public QDialog {
    Q_OBJECT

public:
    TFMakeCorOe(Database& db, Prompter& prompter, const QString& cocv, QWidget* parent = nullptr);
    ~TFMakeCorOe() override;

    void valider();

    QComboBox* partnerField() const { return m_partner; }
    QLineEdit* numberField() const { return m_number; }
    QPushButton* validateButton() const { return m_validate; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_cocv;
    QComboBox* m_partner;
    QLineEdit* m_number;
    QPushButton* m_validate;
};
