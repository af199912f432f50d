// The web page as a school's network delivers it and a browser opens it: over
// several cold loads in each browser (a fresh profile each, so nothing is
// kept), the bytes Python's web server sends, as `python3 -m http.server`
// runs it, and the time from asking for the page to Form1 painted with its
// AVANTI button. Prints each browser's transfer and median load.

#include "app/intro/Form1Layout.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"
#include "tests/web/Browser.h"
#include "tests/web/PageServer.h"
#include "tests/web/PageWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Form1 in front with AVANTI's caption drawn.
bool form1Painted(const QImage &shot)
{
    const QRect bar = PageWindows::barOfWidth(shot, Form1Layout::kInner.width() / 15);
    const QRect inner = PageWindows::innerBelow(shot, bar, Form1Layout::kInner, false);
    return !bar.isEmpty() && contrastIn(shot, Walk::areaOf(inner, Form1Layout::Command1).adjusted(4, 4, -4, -4)) >= 4.5;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const Browser::Kind kind : {Browser::Kind::Chromium, Browser::Kind::Firefox}) {
        const QString name = Browser::nameOf(kind);
        std::vector<double> loads;
        qint64 sent = 0;
        for (int i = 0; i < 5; ++i) {
            PageServer server(QStringLiteral(TORO_WEB_FOLDER));
            const auto browser = Browser::start(kind, {{QSize(1280, 800)}});
            if (!server.isReady() || !browser->isReady()) {
                std::printf("%s: no browser or server could be started\n", qPrintable(name));
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            browser->open(server.root());
            if (!browser->waitFor(form1Painted, QStringLiteral("Form1 painted"), QStringLiteral("bench-page-failed.png"),
                                  60000))
                return 1;
            loads.push_back(double(clock.nsecsElapsed()) / 1e6);
            sent = server.bytesSent();
        }
        std::sort(loads.begin(), loads.end());
        std::printf("%s: %.2f MB from Python's server (%lld bytes); load to Form1 painted: median %.0f ms "
                    "(fastest %.0f, slowest %.0f, %zu cold loads)\n",
                    qPrintable(name), double(sent) / 1e6, static_cast<long long>(sent), loads[loads.size() / 2],
                    loads.front(), loads.back(), loads.size());
    }
    return 0;
}
