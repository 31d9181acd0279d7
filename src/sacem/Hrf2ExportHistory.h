#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The previous declaration exports: their list, the works each one sent, and
// the invalidation that makes those works exportable again.
class Hrf2ExportHistory {
public:
    struct Export {
        int numexport = 0;
        bool valide = false;
        QDate dateexport;
        QString observations;
    };
    struct SentWork {
        QString cotage;
        QString titre;
        QString nomfichier;
        QString codecontrat;
        QString observations;
    };

    explicit Hrf2ExportHistory(Database& db) : m_db(db) {}

    QList<Export> exports();
    bool exists(int numexport);
    // The works that carry the export's number, in title order.
    QList<SentWork> works(int numexport);

    static QString invalidateQuestion(int numexport);
    // Empties the works' export number and marks the export invalid, in one
    // transaction; gives how many works became exportable again.
    int invalidate(int numexport);

private:
    Database& m_db;
};
