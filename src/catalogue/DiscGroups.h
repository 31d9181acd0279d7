#pragma once

#include "catalogue/SqlSelect.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// Groups of supports that form one release (GroupesDisques), the supports
// they hold (GroupesDisquesLink) and their follow-up notes (GroupesDisquesSuivi).
class DiscGroupStore {
public:
    explicit DiscGroupStore(Database& db) : m_db(db) {}

    static QString removeQuestion()
    {
        return QStringLiteral("Voulez-vous supprimer ce groupe ainsi que les liens vers les disques ?");
    }

    // id, nom, interprete, label, reference, datesortie, annee, typesupport by number.
    static SqlSelect list();
    // id_groupesdisqueslink, nom, artiste, typedesupport, reference, nomprod,
    // marque, refprefixe, refsuffixe of the group's supports.
    static SqlSelect supportsOf(int groupId);
    // id_groupesdisquessuivi, datesuivi, type, issecret, titre, notes and
    // confidentiel ("Oui" or empty), latest first;
    // the confidential notes only when asked.
    static SqlSelect followUpsOf(int groupId, bool withConfidential);

    struct DiscGroup {
        int id = 0; // 0 until stored
        QString nom;
        QString interprete;
        QString label;
        QString reference;
        QString dateSortie;
        QVariant annee;
        QString typeSupport;
        QString notes;
        QString oeuvres;
    };
    std::optional<DiscGroup> load(int groupId);
    // Inserts a new group (it gets its number) or writes a stored one.
    void save(DiscGroup& group);

    bool exists(int groupId);
    // Links the support once; false when the group already holds it.
    bool linkSupport(int groupId, int supportId);
    void detach(int linkId);
    // The group, its links and every follow-up note, all or nothing.
    void remove(int groupId);

    struct FollowUp {
        QDate date;
        int type = 0;
        bool confidential = false;
        QString title;
        QString notes;
    };
    int addFollowUp(int groupId, const FollowUp& note);
    // The notes as followUpsOf lists them.
    QList<FollowUp> followUps(int groupId, bool withConfidential);
    void removeFollowUp(int followUpId);

private:
    Database& m_db;
};
