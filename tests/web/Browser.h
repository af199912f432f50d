#pragma once

#include <QImage>
#include <QJsonValue>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// A browser showing the page, driven from outside as a person would drive it:
// mouse or finger, keys, screenshots, the window resized or the device turned.
// The walk knows browsers only through this; each kind is a file of its own
// (Chromium through the DevTools protocol, Firefox through WebDriver BiDi).
// Every process a browser starts is ended by its id when it goes, whether the
// test passed or not.
class Browser
{
public:
    enum class Kind { Chromium, Firefox };

    // The device the page is shown on: its viewport in CSS pixels, device
    // pixels to a CSS pixel, and whether it is a touch screen (a phone or a
    // tablet: the page's viewport tag then counts, a finger presses).
    struct Device
    {
        QSize viewport;
        double pixelRatio = 1;
        bool touch = false;
    };

    struct Options
    {
        Device device;
        // The browser's own language, which the page's navigator reports.
        QString language = QStringLiteral("it-IT");
        // Off as where the graphics driver is blocked or acceleration turned off.
        bool webgl = true;
    };

    static std::unique_ptr<Browser> start(Kind kind, const Options &options);
    static QString nameOf(Kind kind);
    virtual ~Browser() = default;

    virtual bool isReady() const = 0;
    // The browser's own process, below which its renderers run.
    virtual qint64 processId() const = 0;

    // Loads the address in place of the current page, and returns at once.
    virtual void open(const QString &url) = 0;
    // Runs `script` in every page opened from now on, before the page's own.
    virtual void beforeEachPage(const QString &script) = 0;

    // The visible part of the page, in device pixels as the screen shows it.
    virtual QImage screenshot() = 0;
    // The screenshot's pixels to one of the page's CSS pixels (and Qt's), now.
    virtual double screenshotScale() = 0;
    // Takes screenshots until `holds` is true of one, for at most `timeoutMs`;
    // if none comes, keeps the last as `failedFile` and says what was not seen.
    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                 int timeoutMs = 5000);
    const QImage &lastScreenshot() const { return m_last; }

    // A JavaScript expression's value in the page, awaited if a promise, as JSON has it.
    virtual QJsonValue evaluate(const QString &expression) = 0;
    // Whether the browser gives the element this role and name for a screen reader to read.
    virtual bool accessibleAs(const QString &selector, const QString &role, const QString &name) = 0;

    // The device changed under the page: a window resized, a phone turned.
    virtual void setDevice(const Device &device) = 0;

    // A click, or a tap on a touch screen, at a point of the screenshot.
    virtual void click(QPoint at) = 0;
    // A finger held on a point of the screenshot and a second one moving away
    // from it, as to zoom in there.
    virtual void pinchOut(QPoint at) = 0;
    // Whether the browser zooms the page for driven touches as for a person's
    // fingers: Chromium's do; Firefox's WebDriver hands its touches to the page
    // alone, which sees them but never zooms.
    virtual bool drivenPinchZooms() const = 0;
    // One key, with Ctrl held when asked: "Enter", "Tab", or a character.
    virtual void key(const QString &key, bool control = false) = 0;
    void type(const QString &text);

    // From now on the browser's own cache of what it downloaded is passed by,
    // as on a visit days later: only what the page itself kept can serve it.
    virtual void bypassHttpCache() = 0;

    // Reloads the page unless the browser asks first whether to leave it; if
    // it asks, the answer is to stay. Whether it asked.
    virtual bool reloadAsksFirst() = 0;

protected:
    // The text as a JavaScript string literal.
    static QString quoted(const QString &text);
    // A screenshot as both protocols send it: a PNG in base64.
    static QImage fromPng(const QJsonValue &base64);

    QImage m_last;
};
