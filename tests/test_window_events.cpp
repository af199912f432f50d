// The screens' windows under what window managers and other programs do to
// them: maximising late, minimising, destroying a window while its message box
// is up, destroying the box itself, sizes far beyond the screens.

#include "app/shell/Message.h"
#include "app/shell/Screen.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/startup/CloseRequests.h"
#include "app/startup/DestroyedWindows.h"
#include "app/startup/ScreenFit.h"
#include "app/intro/Form1Layout.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "tests/support/DestroyNotify.h"
#include "tests/support/Inside.h"
#include "tests/support/ProgramFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(ScreenId)

namespace {

QMessageBox *openBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// Runs `press` inside an event loop of its own, as the program's handlers run,
// so that a message box it opens is a loop nested in another; `whileBoxIsUp`
// runs once the box shows. Gives up on a box still up after two seconds.
bool pressWithBox(const std::function<void()> &press, const std::function<void(QMessageBox *)> &whileBoxIsUp)
{
    bool boxSeen = false, stuck = false;
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        press();
        program.quit();
    });
    // Looked for until it shows, from inside its own loop.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QMessageBox *box = openBox()) {
            look.stop();
            boxSeen = true;
            whileBoxIsUp(box);
        }
    });
    look.start();
    QTimer::singleShot(2000, [&] {
        if (QMessageBox *box = openBox()) {
            stuck = true;
            box->done(QMessageBox::Ok);
        }
    });
    program.exec();
    look.stop();
    const bool closed = QTest::qWaitFor([] { return !openBox(); }, 1000);
    return boxSeen && !stuck && closed;
}

void clickOk(QMessageBox *box)
{
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

// AVANTI with a bad q, the real message box shown; as pressWithBox.
bool rejectQ(Form3 &form3, const std::function<void(QMessageBox *)> &whileBoxIsUp)
{
    setMessageSink({});
    return pressWithBox(
        [&] {
            controlsOf(form3).Text1->setText(QStringLiteral("abc"));
            controlsOf(form3).Command2->click();
        },
        whileBoxIsUp);
}

} // namespace

class WindowEventsTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void minimisedScreenIsShownAgain_data();
    void minimisedScreenIsShownAgain();
    void screenDestroyedWhileItsBoxIsUp_data();
    void screenDestroyedWhileItsBoxIsUp();
    void destroyedBoxEndsAsItsOk();
    void sessionEndClosesEveryScreenUnderABox();
    void windowStaysWithinTheScreens();
    void smallDisplaysDrawTheDesignSmaller_data();
    void smallDisplaysDrawTheDesignSmaller();
};

void WindowEventsTest::initTestCase()
{
    ProgramTest::initTestCase();
    watchDestroyedWindows(*qApp);
}


void WindowEventsTest::minimisedScreenIsShownAgain_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("Form3, maximised") << ScreenId::Form3;
    QTest::newRow("Form4, maximised") << ScreenId::Form4;
    QTest::newRow("Form1, normal") << ScreenId::Form1;
}

void WindowEventsTest::minimisedScreenIsShownAgain()
{
    QFETCH(ScreenId, screen);
    Screen &minimised = fixture.show(screen);
    const Qt::WindowStates designed = minimised.windowState();
    fixture.show<Form2>();
    minimised.showMinimized();
    QTRY_VERIFY(minimised.isMinimized());

    // Brought back, it activates once more.
    const int before = activationsOf(screen);
    fixture.show(screen);
    QVERIFY(!minimised.isMinimized());
    QCOMPARE(minimised.windowState(), designed);
    QVERIFY(QTest::qWaitForWindowActive(&minimised));
    QTRY_COMPARE(activationsOf(screen), before + 1);
}

void WindowEventsTest::screenDestroyedWhileItsBoxIsUp_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("message");
    QTest::newRow("Form2, OK before calibrating") << ScreenId::Form2 << "Impostare la risoluzione SCHERMO";
    QTest::newRow("Form3, a bad q") << ScreenId::Form3 << "Parametro q non è un numero";
}

void WindowEventsTest::screenDestroyedWhileItsBoxIsUp()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, message);
    Screen &shown = fixture.show(screen);
    setMessageSink({});
    QString boxText;
    const auto press = [&] {
        if (screen == ScreenId::Form2)
            controlsOf(screenOf<Form2>()).Command1->click();
        else {
            controlsOf(screenOf<Form3>()).Text1->setText(QStringLiteral("abc"));
            controlsOf(screenOf<Form3>()).Command2->click();
        }
    };
    // Another client destroys the screen's window; the box stays until its OK.
    QVERIFY(pressWithBox(press, [&](QMessageBox *box) {
        boxText = box->text();
        destroyNotify(&shown);
        QTimer::singleShot(20, box, [box] { clickOk(box); });
    }));
    QCOMPARE(boxText, message);
    QVERIFY(!shown.isOpen());
    if (screen == ScreenId::Form3)
        QVERIFY(valuesOf(screenOf<Form3>()).PQ == TaggedValue::emptyText());

    // Shown again, in a new window, at its design contents.
    fixture.show(screen);
    QVERIFY(shown.isOpen());
    if (screen == ScreenId::Form3)
        QCOMPARE(controlsOf(screenOf<Form3>()).Text1->text(), QStringLiteral("10"));
    else
        QCOMPARE(controlsOf(screenOf<Form2>()).Text1->text(), QStringLiteral("0,51"));
}

void WindowEventsTest::destroyedBoxEndsAsItsOk()
{
    auto &form3 = fixture.show<Form3>();
    QVERIFY(rejectQ(form3, [](QMessageBox *box) { destroyNotify(box); }));
    QVERIFY(!openBox());
    // The handler went on as after OK: the field emptied and red, the value rejected.
    QVERIFY(form3.isOpen());
    QCOMPARE(controlsOf(form3).Text1->text(), QString());
    QCOMPARE(controlsOf(form3).Text1->palette().color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY(valuesOf(form3).PQ == TaggedValue::emptyText());
}

void WindowEventsTest::sessionEndClosesEveryScreenUnderABox()
{
    // A session's end asks every window to close at once, a message box up:
    // the box ends as through its OK, and every screen closes too.
    fixture.show<Form2>();
    auto &form3 = fixture.show<Form3>();
    QVERIFY(rejectQ(form3, [](QMessageBox *box) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                closeRequested(window);
        box->close();
    }));
    for (ScreenId id : {ScreenId::Form2, ScreenId::Form3})
        QTRY_VERIFY2(!screenOf(id).isOpen(), "a screen stayed open after the session's close");
    QCOMPARE(controlsOf(form3).Text1.data(), nullptr);
}

void WindowEventsTest::windowStaysWithinTheScreens()
{
    auto &form4 = fixture.show<Form4>();
    const QSize screens = form4.screen()->virtualSize();
    QCOMPARE(form4.maximumSize(), screens);
    form4.showNormal();
    form4.resize(32000, 32000);
    QTRY_COMPARE(form4.size(), screens);
    QVERIFY(form4.windowHandle()->size().width() <= screens.width());
}

void WindowEventsTest::smallDisplaysDrawTheDesignSmaller_data()
{
    QTest::addColumn<QSize>("workArea");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false;
    QTest::newRow("1024 x 768, a panel below") << QSize(1024, 738) << false;
    QTest::newRow("800 x 600") << QSize(800, 600) << true;
    QTest::newRow("640 x 480") << QSize(640, 480) << true;
    QTest::newRow("640 x 480, fluxbox's toolbar") << QSize(640, 460) << true;
    QTest::newRow("a phone's 390 x 844") << QSize(390, 844) << true;
}

void WindowEventsTest::smallDisplaysDrawTheDesignSmaller()
{
    QFETCH(QSize, workArea);
    QFETCH(bool, shrinks);
    const double factor = designFitFactor(workArea);
    QCOMPARE(factor < 1, shrinks);
    // The intro screen's window, with a frame as large as kwin_x11's (41
    // pixels above it, 4 at each side and below), fits the work area, and
    // is not made smaller than that needs by more than a hundredth.
    const QSizeF frame(8, 45);
    const QSizeF window = QSizeF(Form1Layout::kInner) / 15 * factor + frame;
    QVERIFY(window.width() <= workArea.width() && window.height() <= workArea.height());
    if (shrinks) {
        const QSizeF larger = QSizeF(Form1Layout::kInner) / 15 * (factor + 0.05) + frame;
        QVERIFY(larger.width() > workArea.width() || larger.height() > workArea.height());
    }
}

QTEST_MAIN(WindowEventsTest)
#include "test_window_events.moc"
