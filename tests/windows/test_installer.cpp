// The installer as a school PC's user and its IT meet it: run silently (/S) in
// a fresh Wine prefix, without administrator rights; the Start-menu entry is
// there, described, and starts the program; the entry in the user's list of
// programs has its size and a silent uninstall, which leaves neither the
// folder nor the entry behind. With the program running, neither the installer
// nor the uninstaller touches a file: silent, they stop with a non-zero status;
// interactive, they ask for the program to be closed and go on once it is.

#include "tests/e2e/Desktop.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const QString kUninstallKey = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\toro");
// The wizards' titles, as patterns: their pages leave a blank at the end, their boxes none.
const QString kSetupTitle = QStringLiteral("Installazione di Toro ellittico ?");
const QString kUninstallTitle = QStringLiteral("Disinstallazione di Toro ellittico ?");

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
    void whileTheProgramRuns_data();
    void whileTheProgramRuns();
    void cleanup();
    void cleanupTestCase();

private:
    // Runs a Windows program to its end under Wine; its exit status.
    int wine(const QStringList &arguments);
    QString user(const QString &path) const { return m_userFolder.filePath(path); }
    QString folder() const { return user(QStringLiteral("AppData/Local/Programs/Toro ellittico")); }
    QString shortcut() const
    {
        return user(QStringLiteral("AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Toro ellittico.lnk"));
    }
    // The uninstall entry as `reg query` lists it; empty if there is none.
    QByteArray entry();
    // Starts the installed program as Explorer would, and waits for its first screen.
    qulonglong startProgram(const QStringList &command);
    // Closes the program as a user does, through its screen's frame.
    bool closeProgram(qulonglong form1);
    // The visible windows whose whole title matches the pattern.
    QStringList windowsTitled(const QString &pattern);
    // Return, pressed on the window.
    void pressReturnOn(qulonglong window);

    QTemporaryDir m_prefix{QDir::current().absoluteFilePath(QStringLiteral("wine-installer-XXXXXX"))};
    std::unique_ptr<Desktop> m_screen;
    QDir m_userFolder;
};

void InstallerTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    qputenv("WINEPREFIX", m_prefix.path().toLocal8Bit());
    m_screen = std::make_unique<Desktop>();
    QVERIFY2(m_screen->isReady(), "no X server with a window manager could be started");
    // The prefix's own processes, its desktop among them, see this display too.
    qputenv("DISPLAY", m_screen->display().toLocal8Bit());
    QCOMPARE(wine({QStringLiteral("wineboot"), QStringLiteral("--init")}), 0);
    QStringList users = QDir(m_prefix.filePath(QStringLiteral("drive_c/users")))
                                  .entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(users.removeAll(QStringLiteral("Public")) == 1 && users.size() == 1);
    m_userFolder.setPath(m_prefix.filePath(QStringLiteral("drive_c/users/") + users.first()));
}

void InstallerTest::cleanup()
{
    // Whatever a failed case left running in the prefix ends with its server.
    QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
}

void InstallerTest::cleanupTestCase()
{
    m_screen.reset();
}

int InstallerTest::wine(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("wine"), arguments);
    if (!process.waitForFinished(120000)) {
        Desktop::end(process);
        return -1;
    }
    return process.exitCode();
}

QByteArray InstallerTest::entry()
{
    QProcess query;
    query.start(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey});
    if (!query.waitForFinished(60000))
        Desktop::end(query);
    return query.readAllStandardOutput();
}

qulonglong InstallerTest::startProgram(const QStringList &command)
{
    // `start` returns at once: the program runs on in the prefix as from Explorer.
    if (wine(QStringList{QStringLiteral("start"), QStringLiteral("/unix")} + command) != 0)
        return 0;
    return m_screen->window(QStringLiteral("Form1"), 60000);
}

bool InstallerTest::closeProgram(qulonglong form1)
{
    // As Task Manager's End task does: WM_CLOSE to its windows, as a click on
    // a frame's close button. Keys would go to whichever window Wine holds
    // focused, a wizard's box among them.
    return wine({QStringLiteral("taskkill"), QStringLiteral("/im"), QStringLiteral("toro.exe")}) == 0 &&
           m_screen->windowGone(form1, 20000);
}

QStringList InstallerTest::windowsTitled(const QString &pattern)
{
    return QString::fromLatin1(m_screen->run(QStringLiteral("xdotool"),
                                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QLatin1Char('^') + pattern + QLatin1Char('$')}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void InstallerTest::pressReturnOn(qulonglong window)
{
    m_screen->run(QStringLiteral("xdotool"),
                  {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    m_screen->key(QStringLiteral("Return"));
}

void InstallerTest::installStartUninstall()
{
    // Installed for this user alone, in the user's own programs folder.
    QCOMPARE(wine({QStringLiteral(TORO_WINDOWS_SETUP), QStringLiteral("/S")}), 0);
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/toro.exe")));
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/uninstall.exe")));
    QVERIFY(QFileInfo::exists(shortcut()));
    QVERIFY(QDir(m_prefix.filePath(QStringLiteral("drive_c/Program Files"))).entryList({QStringLiteral("Toro*")}).isEmpty());

    // The licence with Windows' line ends, as every Notepad shows lines.
    QFile licence(folder() + QStringLiteral("/LICENSE.txt"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    const QByteArray text = licence.readAll();
    QVERIFY2(text.count("\r\n") > 10 && text.count('\n') == text.count("\r\n"), "LICENSE.txt has bare line feeds");

    // The shortcut says what the program does, as its tooltip in the Start menu.
    QFile link(shortcut());
    QVERIFY(link.open(QIODevice::ReadOnly));
    const QString description = QStringLiteral("Disegna in assonometria il toro ellittico");
    QVERIFY2(link.readAll().contains(QByteArray(reinterpret_cast<const char *>(description.utf16()),
                                                description.size() * 2)),
             "the shortcut has no description");

    // Listed among the user's programs with its size, at least the program's
    // own in KiB, and a silent uninstall.
    const QByteArray listed = entry();
    QVERIFY2(listed.contains("DisplayName") && listed.contains("Toro ellittico"), listed.constData());
    QVERIFY2(listed.contains("QuietUninstallString") && listed.contains("uninstall.exe\" /S"), listed.constData());
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("EstimatedSize\\s+REG_DWORD\\s+0x([0-9a-f]+)")).match(QString::fromLatin1(listed));
    QVERIFY2(size.hasMatch(), listed.constData());
    const qint64 programKiB = QFileInfo(folder() + QStringLiteral("/toro.exe")).size() / 1024;
    QVERIFY2(size.captured(1).toLongLong(nullptr, 16) >= programKiB, qPrintable(size.captured(0)));

    // The Start-menu entry starts the program: its first screen shows. Ended as
    // a user ends it, by closing its one screen.
    const qulonglong form1 = startProgram({shortcut()});
    QVERIFY(form1);
    QVERIFY2(closeProgram(form1), "Form1 did not close");

    // The silent uninstall: it goes on from a copy of itself, so its end is the folder's.
    QCOMPARE(wine({QDir::toNativeSeparators(folder() + QStringLiteral("/uninstall.exe")), QStringLiteral("/S")}), 0);
    QVERIFY(eventually([&] { return !QFileInfo::exists(folder()); }, 30000));
    QVERIFY(!QFileInfo::exists(shortcut()));
    QVERIFY(!entry().contains("Toro ellittico"));
}

void InstallerTest::whileTheProgramRuns_data()
{
    QTest::addColumn<bool>("uninstalling");
    QTest::addColumn<bool>("silent");
    QTest::newRow("install, silent") << false << true;
    QTest::newRow("install, interactive") << false << false;
    QTest::newRow("uninstall, silent") << true << true;
    QTest::newRow("uninstall, interactive") << true << false;
}

void InstallerTest::whileTheProgramRuns()
{
    QFETCH(bool, uninstalling);
    QFETCH(bool, silent);
    // An earlier version installed, and running.
    QCOMPARE(wine({QStringLiteral(TORO_WINDOWS_SETUP), QStringLiteral("/S")}), 0);
    QCOMPARE(wine({QStringLiteral("reg"), QStringLiteral("add"), kUninstallKey, QStringLiteral("/v"),
                   QStringLiteral("DisplayVersion"), QStringLiteral("/d"), QStringLiteral("0.9.0"), QStringLiteral("/f")}),
             0);
    const QString program = folder() + QStringLiteral("/toro.exe");
    const QString uninstaller = QDir::toNativeSeparators(folder() + QStringLiteral("/uninstall.exe"));
    const qulonglong form1 = startProgram({program});
    QVERIFY(form1);

    if (silent) {
        // The uninstaller run where it stands (_?= and the folder, unquoted, last),
        // as a deployment script does to wait for its status: by itself it goes
        // on from a copy and ends at once.
        if (uninstalling) {
            QFile script(m_prefix.filePath(QStringLiteral("drive_c/uninstall-toro.bat")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            const QString installed = QStringLiteral("C:\\users\\%1\\AppData\\Local\\Programs\\Toro ellittico")
                                          .arg(m_userFolder.dirName());
            script.write(QStringLiteral("\"%1\\uninstall.exe\" /S _?=%1\r\nexit %errorlevel%\r\n").arg(installed).toUtf8());
        }
        QVERIFY(wine(uninstalling ? QStringList{QStringLiteral("cmd"), QStringLiteral("/c"),
                                                QStringLiteral("C:\\uninstall-toro.bat")}
                                  : QStringList{QStringLiteral(TORO_WINDOWS_SETUP), QStringLiteral("/S")}) != 0);
        // Nothing touched: the earlier version whole, its entry, shortcut and
        // files, and the program still running.
        QVERIFY(QFileInfo::exists(program));
        QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/LICENSE.txt")));
        QVERIFY(QFileInfo::exists(uninstaller));
        QVERIFY(QFileInfo::exists(shortcut()));
        QVERIFY2(entry().contains("0.9.0"), entry().constData());
        QVERIFY(m_screen->windowExists(QStringLiteral("Form1")));
        QVERIFY2(closeProgram(form1), "Form1 did not close");
        return;
    }

    // Interactive: the wizard asks, once it reaches the files, to close the
    // program (a box of its own beside its window), and goes on after Retry.
    const QString title = uninstalling ? kUninstallTitle : kSetupTitle;
    QProcess wizard;
    wizard.start(QStringLiteral("wine"), {uninstalling ? uninstaller : QStringLiteral(TORO_WINDOWS_SETUP)});
    const qulonglong window = m_screen->window(title, 60000);
    QVERIFY2(window, qPrintable(title));
    // The licence's Accetto and the folder's Installa, or Disinstalla.
    for (int page = 0; page < (uninstalling ? 1 : 2); ++page)
        pressReturnOn(window);
    QVERIFY2(eventually([&] { return windowsTitled(title).size() == 2; }, 30000), "no box asking to close the program");
    QVERIFY2(entry().contains("0.9.0"), "the wizard went on while the program ran");
    QVERIFY(QFileInfo::exists(program));
    // The box identified before the program closes: Wine hides it a moment
    // as the program's last window goes.
    QStringList box = windowsTitled(title);
    box.removeAll(QString::number(window));
    QCOMPARE(box.size(), 1);
    QVERIFY2(closeProgram(form1), "Form1 did not close");
    QVERIFY2(eventually([&] { return windowsTitled(title).contains(box.first()); }, 30000),
             "the box after the program closed");
    // The program's own question, with its warning sign (yellow), not Windows'
    // error at a file it could not write (a red stop sign, Abort/Retry/Ignore).
    const QImage shot = m_screen->screenshot().copy(m_screen->geometry(box.first().toULongLong()));
    int yellow = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            yellow += pixel.red() > 200 && pixel.green() > 120 && pixel.blue() < 80;
        }
    QVERIFY2(yellow > 40, "the box shows no warning sign");
    pressReturnOn(box.first().toULongLong()); // Retry, the box's first button
    QVERIFY2(eventually([&] { return windowsTitled(title).size() == 1; }, 30000), "the box stayed");

    if (uninstalling) {
        // Its last page, then Fine: nothing left.
        QVERIFY(eventually([&] { return !QFileInfo::exists(program); }, 30000));
        pressReturnOn(window);
        QVERIFY(eventually([&] { return !QFileInfo::exists(folder()); }, 30000));
        QVERIFY(!QFileInfo::exists(shortcut()));
        QVERIFY(!entry().contains("Toro ellittico"));
    } else {
        // The new version's entry; Fine on the last page starts the program.
        QVERIFY(eventually([&] { return entry().contains("1.0.0"); }, 30000));
        pressReturnOn(window);
        const qulonglong again = m_screen->window(QStringLiteral("Form1"), 60000);
        QVERIFY2(again, "Fine did not start the program");
        QVERIFY2(closeProgram(again), "Form1 did not close");
    }
    QVERIFY(wizard.waitForFinished(60000));
    QCOMPARE(wizard.exitCode(), 0);
}

QTEST_GUILESS_MAIN(InstallerTest)
#include "test_installer.moc"
