#pragma once

#include <QWidget>

class Database;
class Prompter;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

// "Créer des correpondances d'oeuvres": a code of the chosen partner for
// every work that has none, counting from "A partir de".
class TFCreerCorOe final : public QWidget {
    Q_OBJECT

public:
    TFCreerCorOe(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {460, 200}; }

    void demarrer();

    QComboBox* partnerField() const { return m_partner; }
    QSpinBox* fromField() const { return m_from; }
    QPushButton* startButton() const { return m_start; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_partner;
    QSpinBox* m_from;
    QPushButton* m_start;
    QProgressBar* m_bar;
    QLabel* m_running;
    bool m_busy = false;
};
