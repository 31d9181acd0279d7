#pragma once

#include <QWidget>

class Database;
class Prompter;
class QLabel;
class QPushButton;

// "Cloture transat temporaire": the one-off closing of 2004, run on "Go !"
// once the statements of the year are calculated.
class TFClotureRururez final : public QWidget {
    Q_OBJECT

public:
    TFClotureRururez(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 200}; }

    void go();

    QLabel* counter() const { return m_counter; }
    QPushButton* goButton() const { return m_go; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QLabel* m_counter;
    QPushButton* m_go;
};
