#pragma once

#include <QList>
#include <QString>

#include <cmath>

// The check report of an export or a simulation: one row per work that needs
// the user's eye, with the totals of its shares and the reason.
namespace hrf2 {

struct CheckRow {
    qint64 idoe = 0;
    QString nomoe;
    QString cotageoe;
    QString codecontrat;
    QString etat;
    double totmcoll = 0;
    double totpcoll = 0;
    double totpowned = 0; // filled by the simulation only
    double totmowned = 0;
};

// The totals of a work's shares, each share rounded to the hundredth first
// (halves to even). They are kept in hundredths so that "strictly between
// 99.99 and 100.01" means exactly 100.00, whatever the sum's last bits.
class ShareTotals {
public:
    void add(double performanceOwned, double performanceCollected, double mechanicalOwned,
             double mechanicalCollected)
    {
        m_performanceOwned += hundredths(performanceOwned);
        m_performanceCollected += hundredths(performanceCollected);
        m_mechanicalOwned += hundredths(mechanicalOwned);
        m_mechanicalCollected += hundredths(mechanicalCollected);
    }

    double performanceOwned() const { return m_performanceOwned / 100.0; }
    double performanceCollected() const { return m_performanceCollected / 100.0; }
    double mechanicalOwned() const { return m_mechanicalOwned / 100.0; }
    double mechanicalCollected() const { return m_mechanicalCollected / 100.0; }

    bool collectedTotalsValid() const { return m_performanceCollected == 10000 && m_mechanicalCollected == 10000; }

    // Why the work is not correct, in the order the simulation tells it; empty
    // when it is.
    QString simulationReason() const
    {
        if (collectedTotalsValid() && m_performanceOwned == m_performanceCollected
            && m_mechanicalOwned == m_mechanicalCollected)
            return {};
        if (m_performanceCollected >= 10001)
            return QStringLiteral("DEP réclamé > 100%");
        if (m_performanceOwned >= 10001)
            return QStringLiteral("DEP reçu > 100%");
        if (m_mechanicalCollected >= 10001)
            return QStringLiteral("DRM réclamé > 100%");
        if (m_mechanicalOwned >= 10001)
            return QStringLiteral("DRM reçu > 100%");
        if (m_mechanicalOwned != m_mechanicalCollected)
            return QStringLiteral("DRM réclamé <> DRM reçu");
        if (m_performanceOwned != m_performanceCollected)
            return QStringLiteral("DEP réclamé <> DEP reçu");
        return QStringLiteral("% Invalide");
    }

private:
    static qint64 hundredths(double percentage) { return static_cast<qint64>(std::nearbyint(percentage * 100)); }

    qint64 m_performanceOwned = 0;
    qint64 m_performanceCollected = 0;
    qint64 m_mechanicalOwned = 0;
    qint64 m_mechanicalCollected = 0;
};

} // namespace hrf2
