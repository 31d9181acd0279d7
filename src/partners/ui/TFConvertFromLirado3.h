#pragma once

#include <QWidget>

class Database;
class Prompter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Conversion Lirado3 -> Lirado4": the previous version's holders and works
// brought over from its installation directory, with the list of what was
// left out and the counts.
class TFConvertFromLirado3 final : public QWidget {
    Q_OBJECT

public:
    TFConvertFromLirado3(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {640, 420}; }

    void demarrer();

    QLineEdit* directoryField() const { return m_directory; }
    QPushButton* startButton() const { return m_start; }
    QListWidget* messageList() const { return m_messages; }
    QLabel* stepLabel() const { return m_step; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseDirectory();

    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_directory;
    QPushButton* m_start;
    QLabel* m_step;
    QLabel* m_counter;
    QListWidget* m_messages;
    bool m_running = false;
};
