#pragma once

#include <QString>
#include <functional>

// How the catalogue windows open one another without knowing each other's
// classes: each group of windows fills the openers it provides when the main
// window binds its commands; an opener left empty does nothing.
struct CatalogueNavigator {
    std::function<void(const QString& codeCle)> openRightsHolder;
    std::function<void(const QString& cocv)> openWork;
    std::function<void(int groupId)> openWorkGroup;
    // The card of a support, found by its SACEM reference.
    std::function<void(const QString& refPrefixe, const QString& refSuffixe)> openSupport;
    // The DEP check of a work, for one distribution of origin (0: all).
    std::function<void(const QString& cocv, int origin)> openWorkCheck;
    // "Recherche d'oeuvres perdues".
    std::function<void()> openLostWorks;
    // A partner publisher's code for one work, asked in a modal card.
    std::function<void(const QString& cocv)> makeWorkCorrespondence;
    // The open lists of works re-read their rows (after a duplication...).
    std::function<void()> refreshWorkLists;

    static CatalogueNavigator& instance();
};

// The drag of a row of the list of works carries its cocv under this type;
// the group card accepts drops of this type only.
inline constexpr char kWorkListMimeType[] = "application/x-lirado-liste-oeuvres";
