// The web page as a school's network delivers it and a browser opens it: the
// bytes each file takes gzipped (as a web server sends them compressed), and,
// over several cold loads in headless Chromium (a fresh profile each, so
// nothing is cached), the time from asking for the page to Form1 painted with
// its AVANTI button. Prints each file, the total and the median load.

#include "app/intro/Form1Layout.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"
#include "tests/web/Browser.h"
#include "tests/web/PageWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 gzippedSize(const QString &file)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-9"), QStringLiteral("-c"), file});
    gzip.waitForFinished(60000);
    return gzip.readAllStandardOutput().size();
}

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
    const QDir folder(QStringLiteral(TORO_WEB_FOLDER));
    qint64 total = 0;
    for (const QString &file : folder.entryList(QDir::Files)) {
        const qint64 size = gzippedSize(folder.filePath(file));
        std::printf("%-12s %9lld bytes gzipped\n", qPrintable(file), static_cast<long long>(size));
        total += size;
    }
    std::printf("page transfer size: %.2f MB gzipped (%lld bytes)\n", double(total) / 1e6,
                static_cast<long long>(total));

    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        Browser browser(folder.path(), QSize(1280, 800), QStringLiteral("it-IT"));
        const double ms = browser.isReady() ? browser.open(form1Painted, 60000) : -1;
        if (ms < 0) {
            std::printf("load %d: Form1 was not painted within a minute\n", i + 1);
            return 1;
        }
        loads.push_back(ms);
    }
    std::sort(loads.begin(), loads.end());
    std::printf("load to Form1 painted: median %.0f ms (fastest %.0f, slowest %.0f, %zu cold loads)\n",
                loads[loads.size() / 2], loads.front(), loads.back(), loads.size());
    return 0;
}
