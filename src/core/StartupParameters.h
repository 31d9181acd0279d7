#pragma once

#include <QString>
#include <QStringList>

// The command-line parameters of both programs. Each is examined in order;
// the prefix is compared without case, the value keeps its case; anything
// else is left for the caller (the batch program's command) or ignored.
struct StartupParameters {
    bool local = false;         // "local": start on the embedded database at once
    QString alias = defaultAlias(); // "db=": database alias
    QString server;             // "srv=": server of the first attempt ("host" or "host:port")
    int ramMegabytes = 0;       // "ram=": cache limit of the embedded engine, 0 = engine default
    QString directory;          // "dir=": the database directory itself (skips the look-up)
    QStringList others;         // everything that is not one of the above, in order

    static QString defaultAlias() { return QStringLiteral("Lirado"); }
    static StartupParameters parse(const QStringList& arguments);
};
