#pragma once

#include <QWidget>

class Database;
class Prompter;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Export lirado vers Catalog Shipment": a company's catalogue written for a
// partner publisher, whose codes it takes and completes.
class TFLiradoVersCatShip final : public QWidget {
    Q_OBJECT

public:
    TFLiradoVersCatShip(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {560, 220}; }

    void creer();

    QLineEdit* fileField() const { return m_file; }
    QComboBox* companyField() const { return m_company; }
    QComboBox* partnerField() const { return m_partner; }
    QPushButton* createButton() const { return m_create; }

private:
    void chooseFile();

    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_file;
    QComboBox* m_company;
    QComboBox* m_partner;
    QProgressBar* m_bar;
    QPushButton* m_create;
};
