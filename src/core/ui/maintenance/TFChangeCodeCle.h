#pragma once

#include "core/ui/maintenance/CodeChangeDialog.h"

class Database;
class Prompter;

// "Changement de code clé": gives a rights holder a new key in its shares,
// its accounts and its own record.
class TFChangeCodeCle final : public CodeChangeDialog {
    Q_OBJECT

public:
    TFChangeCodeCle(Database& db, Prompter& prompter, const QString& currentKey = {}, QWidget* parent = nullptr);

protected:
    bool change(const QString& currentCode, const QString& newCode) override;

private:
    Database& m_db;
    Prompter& m_prompter;
};
