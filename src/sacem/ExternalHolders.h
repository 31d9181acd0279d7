#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// A rights holder of the holding tables (ExtAD).
class ExternalHolderRecord : public RecordValues {
public:
    ExternalHolderRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    int id() const { return m_id; }
    bool isNew() const { return m_id == 0; }

    // "Effectuer des dépôts au nom de cet ayant droit": the type "SOUSED".
    bool isDepositor() const;
    void setDepositor(bool depositor);

private:
    friend class ExternalHolderStore;
    int m_id = 0;
};

class ExternalHolderStore {
public:
    explicit ExternalHolderStore(Database& db) : m_db(db) {}

    static inline const QString kSubPublisherType = QStringLiteral("SOUSED");

    // The text of the column "Import" for a NumImport value.
    static QString importLabel(const QVariant& numImport);

    // id, nom, type, codecae, codemaestro, import (the label), codecle; by id.
    static SqlSelect list();
    // idoe, cotage, titre, categorie of the works the holder has a share of.
    static SqlSelect worksOf(int id);

    std::optional<ExternalHolderRecord> load(int id);

    QString refusal(const ExternalHolderRecord& holder);
    // A new holder is entered by hand (NumImport 0). Gives the French reason
    // when nothing was stored.
    QString save(ExternalHolderRecord& holder);

    static QString removeQuestion();
    // Refused with the French reason while shares or a company use the
    // holder; its original-publisher row goes with it.
    QString remove(int id);

    // The holding row of a catalogue holder: the one already tied to its
    // key, else a copy of its key, name and CAE number, typed "Publisher"
    // when it publishes a catalogue work ("ES" or "SE"), "Composer" otherwise.
    // Nothing when the catalogue has no such holder.
    std::optional<qint64> adopt(const QString& codeCle);

private:
    Database& m_db;
};
