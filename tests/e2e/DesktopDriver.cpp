/*
 * Carries out the steps of a walk through the program's screens on a Desktop, with the time limits
 * taken from m_patience. inFront() finds a screen's window, waits until settled() accepts its size
 * and only then records its id in m_windows.
 */
#include "tests/e2e/DesktopDriver.h"


DesktopDriver::DesktopDriver(Desktop &desktop, QProcess &program, const QString &name, Patience patience)
    : m_desktop(desktop), m_program(program), m_name(name), m_patience(patience)
{
}

// An empty rectangle means that no window came or that it did not settle; m_windows is then left
// as it was.
QRect DesktopDriver::inFront(Screen screen)
{
    const qulonglong window = frontWindow(titleOf(screen));
    if (!window)
        return {};
    const QRect inner =
        m_desktop.settledGeometry(window, [&](const QRect &r) { return settled(screen, r); });
    if (inner.isEmpty())
        qWarning("%s did not settle at its size", qPrintable(titleOf(screen)));
    else
        m_windows[size_t(screen)] = window;
    return inner;
}

bool DesktopDriver::settled(Screen screen, const QRect &inner) const
{
    // Form1 at its designed size, the others maximised.
    const QSize pixels = designedTwips(screen) / 15;
    return screen == Screen::Form1 ? inner.size() == pixels
                                   : inner.width() > pixels.width() && inner.height() > pixels.height();
}

void DesktopDriver::key(const QString &key, bool control)
{
    // X knows the Enter key as Return.
    const QString named = key == QLatin1String("Enter") ? QStringLiteral("Return") : key;
    m_desktop.key(control ? QStringLiteral("ctrl+") + named : named);
}

bool DesktopDriver::waitFor(const Walk::Condition &holds, const QString &what)
{
    return m_desktop.waitFor(holds, what, QStringLiteral("walk-%1-failed.png").arg(m_name), m_patience.drawMs);
}

bool DesktopDriver::legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    return Walk::becomesLegible(m_desktop, m_name, inner, twipsAreas);
}

bool DesktopDriver::messageComesAndGoes(const QRect &over)
{
    // A window of its own, wherever the window manager puts it.
    Q_UNUSED(over);
    const qulonglong box = frontWindow(QStringLiteral("Toro ellittico"));
    // The order matters: the message has to be read before it is dismissed, and neither is tried
    // without a box.
    return box && Walk::messageLegible(m_desktop, m_name, box) && Walk::dismissMessage(m_desktop);
}

bool DesktopDriver::clipboardHolds(const QString &text)
{
    // Declared outside the condition so that the last content read can be reported on failure.
    QString copied;
    if (m_desktop.waitUntil(
            [&] {
                copied = QString::fromUtf8(m_desktop.run(
                    QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}));
                return copied == text;
            },
            QStringLiteral("%1 on the clipboard").arg(text), m_patience.clipboardMs))
        return true;
    qWarning("the clipboard holds \"%s\"", qPrintable(copied));
    return false;
}
