#pragma once

#include <QProcess>
#include <QString>

// The page's folder served on 127.0.0.1, at a free port, by Python's own web
// server as `python3 -m http.server` runs it (tests/web/serve.py), no faster
// than `bytesPerSecond` when given, gzipping every file on the way when asked
// to; it counts the bytes it sends. Ended by its id when
// it goes, or earlier by stop(), as a server switched off.
class PageServer
{
public:
    explicit PageServer(const QString &folder, double bytesPerSecond = 0, bool compressing = false);
    ~PageServer();
    PageServer(const PageServer &) = delete;
    PageServer &operator=(const PageServer &) = delete;

    bool isReady() const { return !m_root.isEmpty(); }
    // The folder's address, ending with a slash.
    QString root() const { return m_root; }
    // Every byte sent so far, headers included.
    qint64 bytesSent();
    void stop();

private:
    QProcess m_server;
    QString m_root;
    QByteArray m_output;
    qint64 m_sent = 0;
};
