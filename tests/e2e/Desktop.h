#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// A real X server with a window manager, for driving the built program as a
// person would. Every process it starts is ended by its id when it goes,
// whether the test passed or not.
class Desktop
{
public:
    Desktop();
    ~Desktop();

    bool isReady() const { return !m_display.isEmpty(); }

    // Starts a program on this display; the Desktop ends it too.
    QProcess &launch(const QString &program, const QStringList &arguments, const QStringList &environment = {});
    // Runs a short command (xdotool, import, xclip) and returns what it printed.
    QByteArray run(const QString &program, const QStringList &arguments, int timeoutMs = 10000);

    QImage screenshot();
    // The first visible window whose title is exactly `title`, waited for; 0 if none came.
    qulonglong window(const QString &title, int timeoutMs = 10000);
    bool windowExists(const QString &title);
    // The window's inner area, in root coordinates.
    QRect geometry(qulonglong window);

    void click(QPoint at);
    void key(const QString &keys);
    void type(const QString &text);

private:
    QProcessEnvironment environment() const;
    void end(QProcess &process);

    QString m_display;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
