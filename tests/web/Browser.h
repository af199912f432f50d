#pragma once

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// The built page in headless Chromium, served over HTTP on 127.0.0.1 from its
// folder, driven through the DevTools protocol over a pipe as a person would
// drive it: mouse, keys, screenshots, the browser's window resized. The server
// and the browser are ended by their ids when it goes, whether the test passed
// or not.
class Browser
{
public:
    // `language` is the browser's own (--lang), which the page's navigator reports.
    Browser(const QString &folder, QSize window, const QString &language);
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    bool isReady() const { return m_ready; }
    qint64 processId() const { return m_browser.processId(); }

    // Opens the page (served, or at `url` when given) and returns how long, in
    // milliseconds, until `painted` held of a screenshot (negative if it did not
    // within `timeoutMs`).
    double open(const std::function<bool(const QImage &)> &painted, int timeoutMs, const QString &url = {});

    QImage screenshot();
    // Takes screenshots until `holds` is true of one, for at most `timeoutMs`;
    // if none comes, keeps the last as `failedFile` and says what was not seen.
    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                 int timeoutMs = 5000);
    const QImage &lastScreenshot() const { return m_last; }

    // A JavaScript expression's value in the page.
    QJsonValue evaluate(const QString &expression);
    // The browser's window resized, as a person drags its corner.
    void resize(QSize window);

    void click(QPoint at);
    // One key, with Ctrl held when asked: "Enter", "Tab", or a letter.
    void key(const QString &key, bool control = false);
    void type(const QString &text);

private:
    QJsonObject call(const QString &method, const QJsonObject &params = {}, int timeoutMs = 20000);
    void send(const QJsonObject &message);

    QTemporaryDir m_profile;
    QProcess m_server;
    QProcess m_browser;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    QByteArray m_pending;
    QString m_session;
    QString m_url;
    int m_nextId = 1;
    bool m_ready = false;
    QImage m_last;
};
