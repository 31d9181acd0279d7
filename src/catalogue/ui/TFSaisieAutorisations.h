#pragma once

#include "catalogue/ui/WorkDetailDialog.h"

// "Ajout/visu d'une autorisation": one authorisation granted for a work.
class TFSaisieAutorisations : public WorkDetailDialog {
    Q_OBJECT

public:
    TFSaisieAutorisations(Database& db, Prompter& prompter, const QString& cocv, WorkDetailRecord& record,
                          QWidget* parent = nullptr);
};
