#pragma once

#include <QStringList>
#include <QTemporaryDir>

class Desktop;

// Orca, the screen reader, on the desktop's display and the D-Bus session
// the test runs in, with what it needs around it: the accessibility bus
// (at-spi2-core) and speech-dispatcher with espeak-ng, whose sound goes to
// ALSA's null device. Orca speaks Italian, with its debug log, and the
// desktop ends each of these processes by its id.
class Orca
{
public:
    explicit Orca(Desktop &desktop);

    // Whether Orca came up and spoke, and so is ready for a program.
    bool isReady() const { return m_ready; }
    // Everything Orca has handed to speech so far, one utterance each, in order.
    QStringList spoken() const;

private:
    bool writeSettings();

    QTemporaryDir m_home;
    QString m_log;
    bool m_ready = false;
};
