#pragma once

#include "core/StartupUi.h"

#include <memory>

class QLabel;
class QWidget;

// The "Initialisations..." window of the start-up and its server choice.
// The window appears with the first step and closes with finish().
class StartupWindow final : public StartupUi {
public:
    StartupWindow();
    ~StartupWindow() override;
    StartupWindow(const StartupWindow&) = delete;
    StartupWindow& operator=(const StartupWindow&) = delete;

    void setStep(const QString& text) override;
    void keepAlive() override;
    std::optional<int> chooseServer(const QList<ServerCandidate>& servers) override;
    void setBusy(bool busy) override;
    void finish() override;

    // The window itself (for a look at it, or as the parent of a message).
    QWidget* window() const { return m_window.get(); }
    QString text() const;

private:
    std::unique_ptr<QWidget> m_window;
    QLabel* m_label;
    bool m_busy = false;
};
