#pragma once

#include <QString>
#include <QVariantList>

// A query built from fixed pieces, with the values it needs bound apart.
struct SqlSelect {
    QString sql;
    QVariantList params;
};
