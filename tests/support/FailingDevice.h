#pragma once

#include <QIODevice>

#include <algorithm>

// Answers reads with the bytes it was given, then fails: a file whose disk
// gives way while it is read.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray head) : head_(std::move(head)) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (head_.isEmpty()) {
            setErrorString(QStringLiteral("secteur illisible"));
            return -1;
        }
        const qint64 n = std::min<qint64>(maxSize, head_.size());
        std::copy_n(head_.constData(), n, data);
        head_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray head_;
};
