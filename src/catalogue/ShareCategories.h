#pragma once

#include <QList>
#include <QString>

// The categories a rights holder can hold in a work, as the share dialog
// offers them.
struct ShareCategory {
    QString code;        // stored in OAd.Categorie
    QString description;
};

const QList<ShareCategory>& shareCategories();
// The description of a category code; empty for a code not in the list.
QString shareCategoryDescription(const QString& code);
