#pragma once

#include "core/Progress.h"
#include "core/ServerLocator.h"

#include <optional>

// What the start-up shows: the "Initialisations..." window (its text is the
// progress step) and the server choice ("Choix du serveur").
class StartupUi : public Progress {
public:
    // Index of the chosen server, none on "Annuler".
    virtual std::optional<int> chooseServer(const QList<ServerCandidate>& servers) = 0;
    virtual void setBusy(bool busy) { (void)busy; }
    // The start-up is over (the progress window closes).
    virtual void finish() {}
};

// For the batch program and the tests: remembers every text; takes the first
// server when several answer, unless told otherwise.
class RecordingStartupUi final : public StartupUi {
public:
    void setStep(const QString& text) override { steps << text; }
    std::optional<int> chooseServer(const QList<ServerCandidate>& servers) override
    {
        ++choiceWindowShown;
        if (servers.isEmpty() || chosenServer < 0)
            return std::nullopt;
        return chosenServer;
    }
    void finish() override { finished = true; }

    QStringList steps;
    int choiceWindowShown = 0;
    int chosenServer = 0;
    bool finished = false;
};
