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
    // Orca 48 keeps what it has read of each object (its description among
    // it) for up to two seconds, and writes in its log each time it lets it
    // go: waits for the next such time, if this Orca keeps anything; whether
    // it came within `timeoutMs`.
    bool letsGoOfWhatItRead(int timeoutMs) const;

private:
    bool writeSettings();
    QString log() const;

    QTemporaryDir m_home;
    QString m_log;
    bool m_ready = false;
};
