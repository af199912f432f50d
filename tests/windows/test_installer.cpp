// The installer as a school PC's user meets it: run silently (/S) in a fresh
// Wine prefix, without administrator rights; the Start-menu entry is there and
// starts the program; the uninstaller registered in the user's list of
// programs, run silently too, leaves neither the folder nor the entry behind.

#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

const QString kUninstallKey = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\toro");

bool eventually(const std::function<bool()> &holds, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (holds())
            return true;
        QThread::msleep(200);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace

class InstallerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installStartUninstall();
    void cleanupTestCase();

private:
    // Runs a Windows program to its end under Wine; its exit status.
    int wine(const QStringList &arguments);
    QString user(const QString &path) const { return m_userFolder.filePath(path); }
    QTemporaryDir m_prefix{QDir::current().absoluteFilePath(QStringLiteral("wine-installer-XXXXXX"))};
    QDir m_userFolder;
};

void InstallerTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    qputenv("WINEPREFIX", m_prefix.path().toLocal8Bit());
}

void InstallerTest::cleanupTestCase()
{
    QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
}

int InstallerTest::wine(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("wine"), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitCode();
}

void InstallerTest::installStartUninstall()
{
    Desktop screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    // The prefix's own processes, its desktop among them, see this display too.
    qputenv("DISPLAY", screen.display().toLocal8Bit());
    QCOMPARE(wine({QStringLiteral("wineboot"), QStringLiteral("--init")}), 0);
    QStringList users = QDir(m_prefix.filePath(QStringLiteral("drive_c/users")))
                                  .entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(users.removeAll(QStringLiteral("Public")) == 1 && users.size() == 1);
    m_userFolder.setPath(m_prefix.filePath(QStringLiteral("drive_c/users/") + users.first()));

    // Installed for this user alone, in the user's own programs folder.
    QCOMPARE(wine({QStringLiteral(TORO_WINDOWS_SETUP), QStringLiteral("/S")}), 0);
    const QString folder = user(QStringLiteral("AppData/Local/Programs/Toro ellittico"));
    const QString shortcut = user(QStringLiteral("AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Toro ellittico.lnk"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/toro.exe")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/uninstall.exe")));
    QVERIFY(QFileInfo::exists(shortcut));
    QVERIFY(QDir(m_prefix.filePath(QStringLiteral("drive_c/Program Files"))).entryList({QStringLiteral("Toro*")}).isEmpty());

    // Listed among the user's programs, with a silent uninstall.
    QProcess query;
    query.start(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey});
    QVERIFY(query.waitForFinished(60000));
    const QByteArray entry = query.readAllStandardOutput();
    QVERIFY2(entry.contains("DisplayName") && entry.contains("Toro ellittico"), entry.constData());
    QVERIFY2(entry.contains("QuietUninstallString") && entry.contains("uninstall.exe\" /S"), entry.constData());

    // The Start-menu entry starts the program: its first screen shows.
    QCOMPARE(wine({QStringLiteral("start"), QStringLiteral("/unix"), shortcut}), 0);
    const qulonglong form1 = screen.window(QStringLiteral("Form1"), 60000);
    QVERIFY(form1);
    // Ended as a user ends it, by closing its one screen.
    QVERIFY(eventually(
        [&] {
            screen.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(form1)});
            return screen.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong() ==
                   form1;
        },
        10000));
    QThread::msleep(500);
    screen.key(QStringLiteral("alt+F4"));
    QVERIFY(eventually([&] { return !screen.windowExists(QStringLiteral("Form1")); }, 10000));

    // The silent uninstall: it goes on from a copy of itself, so its end is the folder's.
    QCOMPARE(wine({QDir::toNativeSeparators(folder + QStringLiteral("/uninstall.exe")), QStringLiteral("/S")}), 0);
    QVERIFY(eventually([&] { return !QFileInfo::exists(folder); }, 30000));
    QVERIFY(!QFileInfo::exists(shortcut));
    query.start(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey});
    QVERIFY(query.waitForFinished(60000));
    QVERIFY(!query.readAllStandardOutput().contains("Toro ellittico"));
}

QTEST_GUILESS_MAIN(InstallerTest)
#include "test_installer.moc"
