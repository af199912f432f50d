/*
 * Runs a private screen-reader stack and reads its speech back from Orca's debug log. The
 * constructor writes settings under a temporary home, launches the accessibility bus,
 * speech-dispatcher and Orca in that order with one shared environment, and blocks until the first
 * utterance is logged or a wait runs out. Nothing heard is kept in memory: spoken() and
 * letsGoOfWhatItRead() both reread the log through log(), so they see whatever Orca has written by
 * then.
 */
#include "tests/e2e/Orca.h"

#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

// Orca, speaking Italian, into a speech-dispatcher started here; no braille.
constexpr char kOrcaSettings[] = R"({"general": {"enableBraille": false,
  "voices": {"default": {"established": false, "family": {"name": "", "lang": "it", "dialect": "", "variant": null}},
             "uppercase": {"average-pitch": 7.0}, "hyperlink": {"established": false}, "system": {"established": false}}},
 "profiles": {"default": {"profile": ["Predefinito", "default"]}}, "pronunciations": {}, "keybindings": {}})";
constexpr char kSpeechSettings[] = "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n"
                                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                                   "DefaultModule espeak-ng\nDefaultLanguage \"it\"\n";

// Creates the parent directories first, since QFile makes none, and takes a short write as
// failure.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The interpreter Orca's script names on its first line.
QString interpreterOf(const QString &script)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A first line of "#!/usr/bin/python3" gives "/usr/bin/python3"; an unreadable file or one
    // without "#!" gives an empty string.
    const QByteArray first = file.readLine().trimmed();
    return first.startsWith("#!") ? QString::fromLocal8Bit(first.mid(2).trimmed()) : QString();
}

} // namespace

Orca::Orca(Desktop &desktop)
{
    // Leaving early keeps m_ready false and m_log empty, so isReady() says no and spoken() is an
    // empty list.
    if (!m_home.isValid() || !writeSettings())
        return;
    const QString home = m_home.path(), runtime = m_home.filePath(QStringLiteral("run"));
    const QString socket = runtime + QStringLiteral("/speech-dispatcher/speechd.sock");
    // The XDG rules want the runtime directory open to its owner alone; writeSettings() has
    // already created it.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList environment{QStringLiteral("HOME=") + home,
                                  QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                                  QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/config"),
                                  QStringLiteral("XDG_DATA_HOME=") + home + QStringLiteral("/data"),
                                  QStringLiteral("XDG_CACHE_HOME=") + home + QStringLiteral("/cache"),
                                  QStringLiteral("GSETTINGS_BACKEND=memory"),
                                  QStringLiteral("SPEECHD_ADDRESS=unix_socket:") + socket,
                                  // Italian through and through: since at-spi2-core 2.56 the
                                  // role names are translated in Orca's own process, by its locale.
                                  QStringLiteral("LANGUAGE=it"),
                                  QStringLiteral("LANG=it_IT.UTF-8")};
    desktop.launch(QStringLiteral(TORO_TOOL_AT_SPI_BUS_LAUNCHER), {QStringLiteral("--launch-immediately")}, environment);
    // A timeout of 0 keeps the server running while it has no client, and --run-single keeps it in
    // the foreground, as the process that was launched.
    desktop.launch(QStringLiteral(TORO_TOOL_SPEECH_DISPATCHER),
                   {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                    QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                    QStringLiteral("--socket-path"), socket, QStringLiteral("--config-dir"),
                    m_home.filePath(QStringLiteral("speechd")), QStringLiteral("--log-dir"), runtime},
                   environment);
    // Orca asks for speech at once; speech-dispatcher takes a moment to listen.
    QElapsedTimer clock;
    clock.start();
    // Ends at the socket, after 20 seconds or on an early exit, and Orca is launched in each case;
    // the loop on spoken() below is what decides m_ready.
    while (!QFileInfo::exists(socket) && clock.elapsed() < 20000 &&
           !desktop.exitedBefore(QStringLiteral("speech-dispatcher's socket")))
        QThread::msleep(100);
    m_log = m_home.filePath(QStringLiteral("orca.log"));
    // The wrapper runs under the interpreter that Orca's own script asks for, and gets that
    // script's path as its first argument.
    desktop.launch(interpreterOf(QStringLiteral(TORO_TOOL_ORCA)),
                   {QStringLiteral(TORO_ORCA_WRAPPER), QStringLiteral(TORO_TOOL_ORCA), QStringLiteral("--user-prefs"),
                    m_home.filePath(QStringLiteral("orca")), QStringLiteral("--debug-file=") + m_log},
                   environment);
    // Up once it has said that it is.
    clock.restart();
    while (clock.elapsed() < 60000 && !desktop.exitedBefore(QStringLiteral("Orca's first words"))) {
        if (!spoken().isEmpty()) {
            m_ready = true;
            return;
        }
        QThread::msleep(200);
    }
}

bool Orca::writeSettings()
{
    return QDir().mkpath(m_home.filePath(QStringLiteral("run"))) &&
           writeFile(m_home.filePath(QStringLiteral("orca/user-settings.conf")), kOrcaSettings) &&
           writeFile(m_home.filePath(QStringLiteral("speechd/speechd.conf")), kSpeechSettings) &&
           writeFile(m_home.filePath(QStringLiteral("speechd/modules/espeak-ng.conf")), {});
}

QString Orca::log() const
{
    QFile file(m_log);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Orca::letsGoOfWhatItRead(int timeoutMs) const
{
    static const QString kLetGo = QStringLiteral("GENERATOR: Clearing cache.");
    // Earlier lines stay in the log, so a new one shows only as a higher count: with three there
    // already, the wait is for the fourth.
    const qsizetype before = log().count(kLetGo);
    // No such line so far is taken to mean that this Orca keeps nothing, so there is nothing to
    // wait for.
    if (before == 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    while (log().count(kLetGo) == before) {
        if (clock.elapsed() > timeoutMs) {
            qWarning("Orca did not let go of what it had read within %d ms", timeoutMs);
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

QStringList Orca::spoken() const
{
    // Each utterance as Orca hands it over: "SPEECH DISPATCHER: Speaking '<speak>…</speak>'",
    // its words between marks that say where each one starts.
    const QString log = this->log();
    // The lazy (.*?) ends each match at its own closing tag instead of the log's last one, and the
    // dot must match newlines for an utterance that spans lines.
    static const QRegularExpression utterance(QStringLiteral("SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>'"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mark(QStringLiteral("<mark name=\"[^\"]*\"/>"));
    QStringList found;
    for (const QRegularExpressionMatch &match : utterance.globalMatch(log)) {
        QString words = match.captured(1).remove(mark);
        // Marks go before the entities are decoded, so that decoded text is not taken for a mark.
        // "&amp;" comes last: "&amp;lt;" must end as "&lt;", not as "<".
        words.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found << words.simplified();
    }
    return found;
}
