#pragma once

#include "partners/PartnerCatalogue.h"

#include <QStringList>

// "IRIS (Peermusic)": one work per line, tab-separated fields, the parties
// in two blocks of eight slots of nine fields.
class IrisReader {
public:
    // The names of "IRIS.txt", lower-cased (partnerfile::names).
    explicit IrisReader(QStringList collectedNames) : m_collectedNames(std::move(collectedNames)) {}

    PartnerCatalogue read(const QStringList& lines) const;

    static QString categoryOf(const QString& roleCode);
    static QString notIrisFile();

private:
    PartnerWork workOf(const QStringList& fields) const;

    QStringList m_collectedNames;
};
