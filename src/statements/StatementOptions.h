#pragma once

#include <QDate>

// What "Calculer !" gathers: the distribution range and, for sales and the
// credits of the period, the sales dates (both invalid when there are none).
struct CalculationRange {
    int firstNumber = 0;
    int lastNumber = 0;
    QDate salesFrom;
    QDate salesTo;

    bool hasSalesDates() const { return salesFrom.isValid() && salesTo.isValid(); }
};

// The four options of the statement window, read when the lines of a
// statement are selected.
struct StatementOptions {
    bool sacemRights = true;         // "Traiter les droits SACEM"
    bool directRights = true;        // "Traiter les droits directs"
    bool commercialMovements = false; // "Traiter les mouvements commerciaux"
    bool ignorePrivateCopy = false;  // "Ignorer la copie privée Sacem"
};
