#pragma once

#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"

#include <QHash>
#include <QVariantMap>

class Database;
class DataGrid;
class QLineEdit;
class SqlGridModel;

// "Saisie d'un film": the film's fields and its works. The code is shown but
// not editable: imported lines and FOEU links find the film by it.
class TFFicheFilm final : public RecordCard {
    Q_OBJECT

public:
    TFFicheFilm(Database& db, Prompter& prompter, QString codeFilm, QVariantMap values, QWidget* parent = nullptr);

    static TFFicheFilm* open(ListWindowManager& windows, Database& db, Prompter& prompter, const QString& codeFilm);

    const QString& codeFilm() const { return m_code; }
    QLineEdit* field(const QString& column) const { return m_fields.value(column); }
    DataGrid* worksGrid() const { return m_works; }
    QSize sizeHint() const override { return {620, 600}; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    void showValues();

    Database& m_db;
    Prompter& m_prompter;
    QString m_code;
    QVariantMap m_values;
    QHash<QString, QLineEdit*> m_fields;
    SqlGridModel* m_worksModel;
    DataGrid* m_works;
};
