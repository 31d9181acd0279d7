#pragma once

#include <QDialog>

class Database;
class Prompter;
class RecordFieldBinder;
class WorkDetailRecord;

// "Ajout/Visu d'une sous-édition": one sub-publishing contract of a work,
// modal. "OK" stores it (a new one is added to the work); "Annuler" stores
// nothing.
class TFSaisieSousEd : public QDialog {
    Q_OBJECT

public:
    TFSaisieSousEd(Database& db, Prompter& prompter, const QString& cocv, WorkDetailRecord& record,
                   QWidget* parent = nullptr);

    void accept() override;

private:
    Database& m_db;
    Prompter& m_prompter;
    QString m_cocv;
    WorkDetailRecord& m_record;
    RecordFieldBinder* m_binder;
};
