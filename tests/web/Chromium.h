#pragma once

#include "tests/web/Browser.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// Chromium (Debian's), headless with software WebGL, driven through the
// DevTools protocol over a pipe: a client of the test's own, no package of
// the browser's.
class Chromium : public Browser
{
public:
    explicit Chromium(const Options &options);
    ~Chromium() override;

    bool isReady() const override { return m_ready; }
    qint64 processId() const override { return m_browser.processId(); }
    void open(const QString &url) override;
    void beforeEachPage(const QString &script) override;
    QImage screenshot() override;
    double screenshotScale() override;
    QJsonValue evaluate(const QString &expression) override;
    bool accessibleAs(const QString &selector, const QString &role, const QString &name) override;
    void setDevice(const Device &device) override;
    void click(QPoint at) override;
    void pinchOut(QPoint at) override;
    bool drivenPinchZooms() const override { return true; }
    void key(const QString &key, bool control) override;
    void bypassHttpCache() override;
    bool reloadAsksFirst() override;

private:
    // Sends a command; waits for its answer when `timeoutMs` is not 0.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, int timeoutMs = 20000);
    void send(const QJsonObject &message);
    // Reads what the browser sent for up to `timeoutMs`: answers, and the
    // events the driver keeps (a dialog opening).
    void receive(int timeoutMs);
    // A point of the screenshot where the protocol's input events take it.
    QPointF onPage(QPoint at);
    void touch(const QString &type, const QList<QPointF> &points);

    QTemporaryDir m_profile;
    QProcess m_browser;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    QByteArray m_pending;
    QMap<int, QJsonObject> m_answers;
    QList<QJsonObject> m_dialogs;
    QString m_session;
    int m_nextId = 1;
    bool m_ready = false;
    Device m_device;
};
