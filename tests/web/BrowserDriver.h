#pragma once

#include "tests/e2e/WalkDriver.h"
#include "tests/web/Browser.h"

#include <QJsonValue>

// The walk's driver for the page in a browser: clicks or taps, the browser's
// keys and screenshots, the page's own clipboard and its line for the
// program's end. Qt draws the screens' windows on the page's canvas, so a
// screen in front is the window whose title bar nothing covers.
class BrowserDriver : public WalkDriver
{
public:
    // `scale`: the screenshot's pixels to Qt's as the walk measures them,
    // anew whenever the device changes. `name` tells this walk's kept
    // screenshots from others'.
    BrowserDriver(Browser &browser, const QString &name, const double &scale)
        : m_browser(browser), m_name(name), m_scale(scale)
    {
    }

    double scale() const override { return m_scale; }
    // Form1 first waits for the page's first window, the program's start.
    QRect inFront(Screen screen) override;
    void click(QPoint at) override { m_browser.click(at); }
    void key(const QString &key, bool control = false) override { m_browser.key(key, control); }
    void type(const QString &text) override { m_browser.type(text); }
    bool waitFor(const Walk::Condition &holds, const QString &what) override { return waitFor(holds, what, 10000); }
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas) override;
    bool messageComesAndGoes(const QRect &over) override;
    bool clipboardHolds(const QString &text) override;
    // The page says so in place of the screens.
    bool endsCleanly() override;

    bool waitFor(const Walk::Condition &holds, const QString &what, int timeoutMs);
    // The active window's inner area, once one of that kind is in front; a
    // maximised one's frame `pageWidth` of Qt's pixels wide where the page scrolls.
    QRect frontInner(QSize innerTwips, bool maximised, int pageWidth = 0);
    // Whether `expression` comes to have this value within `timeoutMs`.
    bool pageSays(const QString &expression, const QJsonValue &value, const QString &what, int timeoutMs = 10000);

private:
    Browser &m_browser;
    const QString m_name;
    const double &m_scale;
};
