#pragma once

#include <QObject>

// Keeps every tool tip of the application on screen for 30 seconds instead
// of the platform's few seconds: the hints of the program are read, not
// glanced at. Item views keep their own per-cell tips.
class LongHints : public QObject {
    Q_OBJECT

public:
    static constexpr int displayMilliseconds = 30000;

    // Watches the whole application while it lives.
    explicit LongHints(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
