#pragma once

#include <QList>
#include <QString>

class Database;
class Progress;

// "Vérification des reversements": for a range of distributions, whether
// every amount collected for a work was shared out in full between the
// rights holders of the work.
namespace payoutverification {

// One amount per family of rights: DEP, DRM, phono.
struct Amounts {
    double dep = 0;
    double drm = 0;
    double phono = 0;
    double total() const { return dep + drm + phono; }
    Amounts& operator+=(const Amounts& other);
};

// A rights holder with a share in the work.
struct Holder {
    QString codeCle;
    QString nom;
    Amounts percentages; // sums of his shares' percentages
    Amounts paid;        // collected x percentage / 100
};

struct Work {
    QString cocv;
    QString title;
    QString company; // empty when the work has none
    Amounts collected;
    QList<Holder> holders; // by name

    Amounts paid() const;
    Amounts percentages() const;
    bool hasCompany() const { return !company.isEmpty(); }
    // Per family: the paid total, to the cent, is not what was collected.
    bool depDiffers() const;
    bool drmDiffers() const;
    bool phonoDiffers() const;
};

struct Verification {
    int firstRepart = 0;
    int lastRepart = 0;
    QList<Work> works; // by title, then code
    Amounts paid() const;
    Amounts collected() const;
};

// Whether a paid total, rounded to the cent, differs from the amount collected.
bool differs(double paid, double collected);

// Distribution numbers from first to last, both included. Throws DatabaseError.
Verification compute(Database& db, int firstRepart, int lastRepart, Progress& progress);

} // namespace payoutverification
