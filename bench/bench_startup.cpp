// Process start to the first painted frame of the intro screen, and peak memory,
// against a minimal Qt window started the same way in the same run.
// Run without arguments; it starts itself as "toro" or "minimal" children.

#include "app/shell/Registry.h"
#include "app/startup/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reports once the first top-level window has been painted, then quits.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // The filter runs before the widget receives its paint event, so the report is put off
            // to a later turn of the event loop, when that painting is done.
            QTimer::singleShot(0, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("painted %ld\n", usage.ru_maxrss);
                // Standard output is a pipe to the parent here and would be buffered until exit;
                // the parent stops its clock on this line's arrival.
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

enum class Mode { Toro, Minimal, MinimalWithText };

int child(int argc, char **argv, Mode mode)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    app.installEventFilter(&watch);
    QWidget minimal;
    if (mode == Mode::Toro) {
        startProgram(app);
    } else {
        // With one line of text, the window pays for the font set-up as any text does.
        if (mode == Mode::MinimalWithText)
            new QLabel(QStringLiteral("Toro ellittico"), &minimal);
        minimal.resize(778, 571);
        minimal.show();
    }
    const int status = QApplication::exec();
    // Runs while app still exists, since app is destroyed only on return.
    resetScreens();
    return status;
}

struct Sample
{
    double ms;
    long peakKb;
};

Sample once(const QString &self, const QString &mode)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process, so that creating it and loading its libraries count too.
    clock.start();
    process.start(self, {mode});
    QByteArray out;
    // The line may come in pieces, so reading goes on to its newline; the ten seconds limit each
    // wait, not the whole loop.
    while (!out.contains('\n') && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    const double ms = clock.nsecsElapsed() / 1e6;
    // The time is already taken, so the child's shutdown is not counted, yet it normally ends
    // before the next one starts.
    process.waitForFinished(10000);
    // "painted 51200" splits at the blank, and its second word gives a peak of 51200.
    return {ms, out.trimmed().split(' ').value(1).toLong()};
}

double median(std::vector<double> v)
{
    // Sorts its own copy, leaving the caller's order alone; of 15 samples it returns the eighth
    // smallest, at index 7. The vector must not be empty.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Decided before the QCoreApplication below is made, because a child creates a QApplication
    // and a process may hold only one application object.
    if (argc > 1) {
        const QByteArrayView mode(argv[1]);
        return child(argc, argv, mode == "toro"      ? Mode::Toro
                                 : mode == "minimal" ? Mode::Minimal
                                                     : Mode::MinimalWithText);
    }

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList modes{QStringLiteral("toro"), QStringLiteral("minimal"), QStringLiteral("text")};
    std::vector<std::vector<double>> times(modes.size());
    std::vector<long> peaks(modes.size(), 0);
    // Each round runs every mode once, so a slow change in the machine's load falls on all of them
    // alike.
    for (int round = 0; round < 15; ++round)
        for (qsizetype m = 0; m < modes.size(); ++m) {
            const Sample s = once(self, modes[m]);
            times[m].push_back(s.ms);
            // Memory keeps the highest peak of the rounds, whereas time is reported as a median.
            peaks[m] = std::max(peaks[m], s.peakKb);
        }
    // The indexes follow the order of modes above.
    const double toro = median(times[0]), bare = median(times[1]), text = median(times[2]);
    std::printf("start to first painted frame, offscreen (median of 15):\n");
    std::printf("  toro intro screen          %6.1f ms, peak %5.1f MB\n", toro, peaks[0] / 1024.0);
    std::printf("  minimal Qt window          %6.1f ms, peak %5.1f MB\n", bare, peaks[1] / 1024.0);
    std::printf("  minimal window, one label  %6.1f ms, peak %5.1f MB\n", text, peaks[2] / 1024.0);
    std::printf("ratio: %.2fx the minimal window, %.2fx the one with a label\n", toro / bare, toro / text);
    return 0;
}
