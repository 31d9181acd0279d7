#pragma once

#include "core/ui/maintenance/CodeChangeDialog.h"

class Database;
class Prompter;

// "Changement de code oeuvre": gives a work a new code in its catalogue
// records; workCodeChanged() lets the open work lists read themselves again.
class TFChangeCocv final : public CodeChangeDialog {
    Q_OBJECT

public:
    TFChangeCocv(Database& db, Prompter& prompter, const QString& currentCode = {}, QWidget* parent = nullptr);

Q_SIGNALS:
    void workCodeChanged();

protected:
    bool change(const QString& currentCode, const QString& newCode) override;

private:
    Database& m_db;
    Prompter& m_prompter;
};
