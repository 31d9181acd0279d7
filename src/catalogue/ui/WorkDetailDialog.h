#pragma once

#include <QDialog>

class Database;
class Prompter;
class QLayout;
class RecordFieldBinder;
class WorkDetailRecord;
struct WorkDetailTable;

// A modal dialog showing one record that belongs to a work (sub-publishing
// contract, authorisation...). "OK" stores it (a new one is added to the
// work); "Annuler" stores nothing. Subclasses lay out and bind the fields,
// then call finish().
class WorkDetailDialog : public QDialog {
    Q_OBJECT

public:
    void accept() override;

protected:
    // goneMessage: shown when the stored record was deleted or rewritten by
    // another workstation while the dialog was open.
    WorkDetailDialog(Database& db, Prompter& prompter, const WorkDetailTable& table, const QString& cocv,
                     WorkDetailRecord& record, const QString& goneMessage, QWidget* parent);

    RecordFieldBinder* binder() const { return m_binder; }

    // Puts "OK" and "Annuler" under the fields, gives the dialog its size and
    // shows the record.
    void finish(QLayout* fields, int width, int height);

private:
    Database& m_db;
    Prompter& m_prompter;
    const WorkDetailTable& m_table;
    QString m_cocv;
    WorkDetailRecord& m_record;
    QString m_goneMessage;
    RecordFieldBinder* m_binder;
};
