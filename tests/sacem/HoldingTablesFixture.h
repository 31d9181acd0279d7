#pragma once

// Rows of the holding tables written directly, as a partner reader or an
// export would have left them.
#include "catalogue/SqlSelect.h"
#include "support/CurrentDatabaseTest.h"

#include <QStringList>

class HoldingTablesTest : public CurrentDatabaseTest {
protected:
    int importRow(int sender = 0)
    {
        return int(db().insertReturningId(
            QStringLiteral("INSERT INTO extimports (idexpediteur, typeimport, nomfichier) VALUES (?, 'CA', 'f.txt')"),
            {sender}, QStringLiteral("extimports"), QStringLiteral("numimport")));
    }
    int party(const QString& name, const QVariant& numImport, const QString& type = QStringLiteral("Composer"),
              const QString& key = {})
    {
        return int(db().insertReturningId(
            QStringLiteral("INSERT INTO extad (nom, \"type\", numimport, codecle) VALUES (?, ?, ?, ?)"),
            {name, type, numImport, key.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(key)},
            QStringLiteral("extad"), QStringLiteral("id")));
    }
    int work(const QString& title, const QVariant& numImport, const QVariant& numExport = {},
             const QString& cotage = {}, const QString& code = {})
    {
        const auto orNull = [](const QString& s) {
            return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
        };
        return int(db().insertReturningId(
            QStringLiteral("INSERT INTO extoe (titre, numimport, numexport, cotage, codesacem) VALUES (?, ?, ?, ?, ?)"),
            {title, numImport, numExport.isValid() ? numExport : QVariant(QMetaType::fromType<int>()), orNull(cotage),
             orNull(code)},
            QStringLiteral("extoe"), QStringLiteral("id")));
    }
    void share(int idOe, int idAd, const QVariant& numImport, const QString& category = QStringLiteral("CA"),
               double pOwn = 50, double pColl = 50)
    {
        db().exec(QStringLiteral("INSERT INTO extoad (idoe, idad, numimport, categorie, pown, pcoll, mown, mcoll) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idOe, idAd, numImport, category, pOwn, pColl, pOwn, pColl});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    QStringList column(const SqlSelect& select, int index)
    {
        QStringList values;
        QSqlQuery q = db().select(select.sql, select.params);
        while (q.next())
            values << q.value(index).toString();
        return values;
    }
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        return column(SqlSelect{sql, params}, 0);
    }
};
