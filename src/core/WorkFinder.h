#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A work as a picker offers it: its code and its title.
struct WorkMatch {
    QString cocv;
    QString title;
};

// How a work picker looks works up. The catalogue provides it (it knows how
// its lists search), so that any window can pick a work without knowing the
// catalogue's queries. Both may throw DatabaseError.
struct WorkFinder {
    // The works whose code, else whose title, starts with the typed text.
    std::function<QList<WorkMatch>(const QString& typed)> matching;
    // The title of a work; none when the catalogue has no such work.
    std::function<std::optional<QString>(const QString& cocv)> title;
};
