#pragma once

#include <QString>

// What a long operation reports while it runs, and how it learns that the
// user asked to stop ("Interrompre"). Windows show it; the batch program
// prints it; tests ignore it or script the interruption.
class Progress {
public:
    virtual ~Progress() = default;
    // The text of the current step ("Mise à jour de AD", "Lecture des paramètres"...).
    virtual void setStep(const QString& text) = 0;
    // A counter; maximum 0 means unknown.
    virtual void setProgress(qint64 value, qint64 maximum) { (void)value; (void)maximum; }
    // Gives the interface a chance to repaint and to see a click on "Interrompre".
    virtual void keepAlive() {}
    virtual bool cancelRequested() const { return false; }
};

class SilentProgress final : public Progress {
public:
    void setStep(const QString& text) override { lastStep = text; }
    QString lastStep;
};

// Steps on stderr, for the batch program.
class ConsoleProgress final : public Progress {
public:
    explicit ConsoleProgress(bool verbose) : m_verbose(verbose) {}
    void setStep(const QString& text) override;

private:
    bool m_verbose;
};
