#pragma once

#include "core/ServerLocator.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTreeWidget;

// The choice among the database servers that answered the search.
class TFChoixServeur final : public QDialog {
    Q_OBJECT

public:
    explicit TFChoixServeur(QWidget* parent = nullptr);

    // Replaces the rows of the list; the first row is selected.
    void setServers(const QList<ServerCandidate>& servers);
    // The row taken with "Ok"; none after "Annuler" or while the window is open.
    std::optional<int> chosenIndex() const { return m_chosen; }

    // Shows the window modally over parent; the chosen row, none on "Annuler".
    static std::optional<int> choose(const QList<ServerCandidate>& servers, QWidget* parent = nullptr);

    void accept() override;
    void done(int result) override;

private:
    QTreeWidget* m_list;
    QPushButton* BAnnuler;
    QPushButton* BOk;
    std::optional<int> m_chosen;
};
