#pragma once

#include "tests/e2e/DesktopDriver.h"

// The walk's driver for toro.exe under Wine on an X server: as on the Linux
// desktop, with what Wine does its own way. Wine draws a little later than a
// native program, copies to the clipboard a moment after the keys, and takes
// a few seconds to end its process.
class WineDriver : public DesktopDriver
{
public:
    WineDriver(Desktop &desktop, QProcess &program, const QString &name)
        : DesktopDriver(desktop, program, name, Patience{10000, 5000, 5000})
    {
    }

    QRect firstDrawing(Screen screen, const QRect &inner) override;
    void clickOpening(QPoint at, Screen next) override;
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas) override;

protected:
    // The window once it is the front-most.
    qulonglong frontWindow(const QString &title) override;
    // Wine may map a maximised window before it is, at its own height: larger
    // than designed across is maximised.
    bool settled(Screen screen, const QRect &inner) const override;

private:
    // How much taller than the maximised window's inner area its first drawing is.
    int m_firstDrawingTaller = 0;
};
