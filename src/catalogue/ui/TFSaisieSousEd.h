#pragma once

#include "catalogue/ui/WorkDetailDialog.h"

// "Ajout/Visu d'une sous-édition": one sub-publishing contract of a work.
class TFSaisieSousEd : public WorkDetailDialog {
    Q_OBJECT

public:
    TFSaisieSousEd(Database& db, Prompter& prompter, const QString& cocv, WorkDetailRecord& record,
                   QWidget* parent = nullptr);
};
