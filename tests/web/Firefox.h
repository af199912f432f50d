#pragma once

#include "tests/e2e/Desktop.h"
#include "tests/web/Browser.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebSocket>

// Firefox (Debian's firefox-esr) in an Xvfb of its own, since headless
// Firefox draws no WebGL here, driven through WebDriver BiDi over its
// remote-debugging port, a WebSocket (Qt's own client).
class Firefox : public Browser
{
public:
    explicit Firefox(const Options &options);
    ~Firefox() override;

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
    bool drivenPinchZooms() const override { return false; }
    void key(const QString &key, bool control) override;
    void bypassHttpCache() override;
    bool reloadAsksFirst() override;

private:
    // Sends a command; waits for its answer when `timeoutMs` is not 0.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, int timeoutMs = 20000);
    void received(const QString &message);
    // One source's actions, then every input let go.
    void perform(const QJsonArray &sources);
    QJsonObject script(const QString &expression);
    QPointF onPage(QPoint at) const;

    QTemporaryDir m_profile;
    Desktop m_desktop;
    QProcess m_browser;
    QWebSocket m_socket;
    QMap<int, QJsonObject> m_answers;
    QList<QJsonObject> m_prompts;
    QString m_context;
    int m_nextId = 1;
    bool m_ready = false;
    Device m_device;
};
