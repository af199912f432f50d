#include "app/intro/Form1.h"
#include "app/shell/Message.h"
#include "app/shell/Registry.h"
#include "app/shell/Screen.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "app/startup/Appearance.h"
#include "app/values/TaggedValue.h"
#include "app/intro/Form1Layout.h"
#include "calibration/Form2.h"
#include "calibration/Form2Layout.h"
#include "docs/DocumentView.h"
#include "parameters/Form3.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4.h"
#include "plot/Form4Layout.h"
#include "surface/DrawingSurface.h"
#include "surface/Twips.h"
#include "tests/support/Announcements.h"
#include "tests/support/Inside.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenControls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTimer>
#include <QLineEdit>
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(TaggedValue)
Q_DECLARE_METATYPE(TaggedValue::Kind)
Q_DECLARE_METATYPE(ScreenId)

class ShellTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void taggedArithmetic_data();
    void taggedArithmetic();
    void taggedComparison_data();
    void taggedComparison();
    void twipsGoDownWithTheVerticalDpi();
    void focusLeavingTheProgramPicksNoScreen();
    void twoShowsInARowActivateEachOnce();
    void queuedShowsActivateOnceEach_data();
    void queuedShowsActivateOnceEach();
    void readingAValueCreatesItsOwnerClosed();
    void showingAgainNeitherRecreatesNorResets();
    void activeScreenGetsNoSecondActivation();
    void userSwitchActivatesButReturnFromOutsideDoesNot();
    void messageBoxIsNoScreen();
    void focusNeverGivenSwallowsNoLaterSwitch();
    void heldKeyPressesNothingOnTheNextScreen_data();
    void heldKeyPressesNothingOnTheNextScreen();
    void messageBoxHasOneOkAndNoIcon();
    void endProgramStopsEveryHandler();
    void screenClosedThroughFrameReopensAtDesignContents();
    void screenClosedAsItOpensRunsNoHandler_data();
    void screenClosedAsItOpensRunsNoHandler();
    void keysOnTheFocusedControl_data();
    void keysOnTheFocusedControl();
    void form1FocusStartsOnTheDocument();
    void drawingIsCopiedAsAnImage_data();
    void drawingIsCopiedAsAnImage();
    void windowsCarryTheProgramsIconAndName();
    void qtsOwnTextsAreItalian();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
    void focusIsMarkedOnEveryControl_data();
    void focusIsMarkedOnEveryControl();

private:
    // Form2 calibrated and Form3 open, holding the default parameters as AVANTI
    // stores them, and Form4 not yet shown.
    Form3 &readyToPlot();
};

Form3 &ShellTest::readyToPlot()
{
    fixture.show<Form2>();
    auto &form3 = fixture.show<Form3>();
    valuesOf(form3).PQ = 10.0;
    valuesOf(form3).PM = 4.0;
    valuesOf(form3).PP = 20.0;
    valuesOf(form3).AA = 45.0;
    valuesOf(form3).AB = 45.0;
    return form3;
}

using Kind = TaggedValue::Kind;

void ShellTest::taggedArithmetic_data()
{
    QTest::addColumn<TaggedValue>("result");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("value");

    const TaggedValue i = int16_t(3), s = 0.1f, d = 0.1;
    QTest::newRow("integer+integer") << i + TaggedValue(int16_t(4)) << Kind::Integer << 7.0;
    QTest::newRow("single*integer is single") << s * i << Kind::Single << double(0.1f * 3.0f);
    QTest::newRow("single*double is double") << s * d << Kind::Double << double(0.1f) * 0.1;
    QTest::newRow("double-integer 0 is double") << d - TaggedValue(int16_t(0)) << Kind::Double << 0.1;
    QTest::newRow("negated single stays single") << -s << Kind::Single << -double(0.1f);
    QTest::newRow("empty counts as integer 0") << TaggedValue() + i << Kind::Integer << 3.0;
    QTest::newRow("16-bit sum wraps") << TaggedValue(int16_t(32767)) + TaggedValue(int16_t(1)) << Kind::Integer
                                     << -32768.0;
    QTest::newRow("single rounding of a product") << TaggedValue(146367.359375f) * TaggedValue(0.51) << Kind::Double
                                                  << 146367.359375 * 0.51;
    QTest::newRow("text spoils arithmetic") << TaggedValue::emptyText() * d << Kind::Text
                                            << std::numeric_limits<double>::quiet_NaN();
}

void ShellTest::taggedArithmetic()
{
    QFETCH(TaggedValue, result);
    QFETCH(Kind, kind);
    QFETCH(double, value);
    QCOMPARE(result.kind(), kind);
    if (std::isnan(value))
        QVERIFY(std::isnan(result.toDouble()));
    else
        QCOMPARE(result.toDouble(), value);
}

void ShellTest::taggedComparison_data()
{
    QTest::addColumn<TaggedValue>("a");
    QTest::addColumn<TaggedValue>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("greater");

    const TaggedValue text = TaggedValue::emptyText();
    QTest::newRow("number vs empty text") << TaggedValue(0.0) << text << false << false;
    QTest::newRow("integer 0 vs empty text") << TaggedValue(int16_t(0)) << text << false << false;
    QTest::newRow("empty text vs empty text") << text << text << true << false;
    QTest::newRow("empty vs empty text") << TaggedValue() << text << true << false;
    QTest::newRow("0.53 > 0.52") << TaggedValue(0.53) << TaggedValue(0.52) << false << true;
    QTest::newRow("0.51 not > 0.52") << TaggedValue(0.51) << TaggedValue(0.52) << false << false;
    QTest::newRow("single vs double by value") << TaggedValue(0.5f) << TaggedValue(0.5) << true << false;
    QTest::newRow("single 0.1 above double 0.1") << TaggedValue(0.1f) << TaggedValue(0.1) << false << true;
}

void ShellTest::taggedComparison()
{
    QFETCH(TaggedValue, a);
    QFETCH(TaggedValue, b);
    QFETCH(bool, equal);
    QFETCH(bool, greater);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a > b, greater);
}

namespace {
// A widget on a screen of 96 DPI across and 192 down.
class TallPixels : public QWidget
{
protected:
    int metric(PaintDeviceMetric m) const override
    {
        return m == PdmDpiX ? 96 : m == PdmDpiY ? 192 : QWidget::metric(m);
    }
};
} // namespace

void ShellTest::twipsGoDownWithTheVerticalDpi()
{
    const TallPixels widget;
    QCOMPARE(twipsRect(&widget, QRect(1440, 720, 2880, 1440)), QRect(96, 96, 192, 192));
    QCOMPARE(twipsSize(&widget, QSize(1440, 1440)), QSize(96, 192));
}

void ShellTest::focusLeavingTheProgramPicksNoScreen()
{
    // A screen created but never opened has no window; the focus leaving the
    // program (no window) must not be taken for it, or its first opening
    // would count as no switch and draw nothing.
    readyToPlot();
    fixture.screen<Form4>(); // created, closed
    applicationStateChanged(Qt::ApplicationActive);
    focusWindowChanged(nullptr);
    fixture.show<Form4>();
    QCOMPARE(readMiocolor(), int16_t(1)); // the figure was drawn, in the next colour
}

// Whether the window system has delivered at least `changes` focus changes
// since `spy` began, the last one to `last`: then every change the steps
// caused has reached the program, however many the platform queued at once.
static bool focusChangesArrived(const QSignalSpy &spy, qsizetype changes, const QWindow *last)
{
    return QTest::qWaitFor([&] { return spy.size() >= changes && QGuiApplication::focusWindow() == last; });
}

void ShellTest::twoShowsInARowActivateEachOnce()
{
    // Form4, then Form3 at once: the window system's focus changes for both
    // arrive afterwards and are the program's own, not switches by the user.
    Form3 &form3 = readyToPlot();
    fixture.show<Form4>();
    QCOMPARE(readMiocolor(), int16_t(1));
    fixture.show<Form3>();
    QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);
    ShowScreen(ScreenId::Form4);
    ShowScreen(ScreenId::Form3);
    QVERIFY(focusChangesArrived(focusChanges, 2, form3.windowHandle()));
    QCOMPARE(readMiocolor(), int16_t(2)); // one more figure, not two
    QCOMPARE(QGuiApplication::focusWindow(), form3.windowHandle());
}

void ShellTest::queuedShowsActivateOnceEach_data()
{
    // From Form4 with its first figure: '3' and '4' show those screens, as
    // RIPRENDI and AVANTI do, 'u' is the user's switch to Form2's window; the
    // window system's focus changes for all of them come afterwards, together.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("figures"); // the plot screen's activations after the first
    QTest::addColumn<ScreenId>("inFront");
    QTest::newRow("back and forth") << "3434" << 2 << ScreenId::Form4;
    QTest::newRow("a user's switch among them") << "34u3434" << 3 << ScreenId::Form4;
    QTest::newRow("ending on the user's switch") << "343u" << 1 << ScreenId::Form2;
}

void ShellTest::queuedShowsActivateOnceEach()
{
    QFETCH(QString, steps);
    QFETCH(int, figures);
    QFETCH(ScreenId, inFront);
    readyToPlot();
    fixture.show<Form4>();
    QCOMPARE(readMiocolor(), int16_t(1));
    QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);
    for (QChar step : steps) {
        if (step == u'u')
            fixture.screen<Form2>().activateWindow();
        else
            ShowScreen(step == u'3' ? ScreenId::Form3 : ScreenId::Form4);
    }
    // Every step moves the focus to another window.
    QVERIFY(focusChangesArrived(focusChanges, steps.size(), fixture.screen(inFront).windowHandle()));
    QCOMPARE(readMiocolor(), int16_t(1 + figures));
    QCOMPARE(QGuiApplication::focusWindow(), fixture.screen(inFront).windowHandle());
}

void ShellTest::readingAValueCreatesItsOwnerClosed()
{
    QVERIFY(!isScreenCreated(ScreenId::Form2));
    const TaggedValue incr = readIncr();
    QCOMPARE(incr.kind(), Kind::Empty);
    QVERIFY(isScreenCreated(ScreenId::Form2));
    QVERIFY(!fixture.screen<Form2>().isOpen());

    QCOMPARE(readMiocolor(), int16_t(0));
    writeMiocolor(5);
    QCOMPARE(readMiocolor(), int16_t(5));
    QVERIFY(!fixture.screen<Form3>().isOpen());
    QCOMPARE(readPQ().kind(), Kind::Empty);
}

void ShellTest::showingAgainNeitherRecreatesNorResets()
{
    auto &form2 = fixture.show<Form2>();
    QScrollBar *bar = controlsOf(form2).HScroll1;
    bar->setValue(10);
    QCOMPARE(valuesOf(form2).Incr.toDouble(), 10 * 0.02 + 0.51);
    fixture.show<Form3>();
    fixture.show<Form2>();
    QCOMPARE(&fixture.screen<Form2>(), &form2);
    QCOMPARE(controlsOf(form2).HScroll1, bar);
    QCOMPARE(bar->value(), 10);
    QCOMPARE(valuesOf(form2).Incr.toDouble(), 0.51); // the new activation reset it
}

void ShellTest::activeScreenGetsNoSecondActivation()
{
    auto &form2 = fixture.show<Form2>();
    controlsOf(form2).HScroll1->setValue(3);
    const double calibrated = valuesOf(form2).Incr.toDouble();
    ShowScreen(ScreenId::Form2);
    focusWindowChanged(form2.windowHandle());
    QCOMPARE(valuesOf(form2).Incr.toDouble(), calibrated);
}

void ShellTest::userSwitchActivatesButReturnFromOutsideDoesNot()
{
    auto &form2 = fixture.show<Form2>();
    auto &form3 = fixture.show<Form3>();
    controlsOf(form2).HScroll1->setValue(4);

    applicationStateChanged(Qt::ApplicationInactive);
    focusWindowChanged(nullptr);
    applicationStateChanged(Qt::ApplicationActive);
    focusWindowChanged(form2.windowHandle());
    QCOMPARE(valuesOf(form2).Incr.toDouble(), 4 * 0.02 + 0.51);

    fixture.switchTo(form3.windowHandle());
    fixture.switchTo(form2.windowHandle());
    QCOMPARE(valuesOf(form2).Incr.toDouble(), 0.51);
}

void ShellTest::messageBoxIsNoScreen()
{
    auto &form2 = fixture.show<Form2>();
    controlsOf(form2).HScroll1->setValue(2);
    QWindow box;
    focusWindowChanged(&box);
    focusWindowChanged(form2.windowHandle());
    QCOMPARE(valuesOf(form2).Incr.toDouble(), 2 * 0.02 + 0.51);
}

void ShellTest::focusNeverGivenSwallowsNoLaterSwitch()
{
    // AVANTI's focus for the plot screen is refused, as focus-stealing
    // prevention may: the focus stays on Form3. The user's later switch to the
    // plot screen is a switch, and draws.
    Form3 &form3 = readyToPlot();
    Screen &form4 = fixture.show<Form4>();
    fixture.show<Form3>();
    QCOMPARE(readMiocolor(), int16_t(1));
    form4.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus);
    ShowScreen(ScreenId::Form4);
    QCOMPARE(readMiocolor(), int16_t(2));
    QCOMPARE(QGuiApplication::focusWindow(), form3.windowHandle());
    QVERIFY2(QTest::qWaitFor([] { return !focusExpected(); }, 5000), "the refused focus never stopped being expected");
    form4.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    fixture.switchTo(form4.windowHandle());
    QCOMPARE(readMiocolor(), int16_t(3));
}

void ShellTest::heldKeyPressesNothingOnTheNextScreen_data()
{
    // Return held on Form3's AVANTI: Form4 opens with ESCI focused. Its
    // repeats, flagged by Qt or, on a busy X server, a release and a press of
    // one time, must not end the program; a new press does.
    QTest::addColumn<bool>("flagged");
    QTest::newRow("repeats flagged") << true;
    QTest::newRow("repeats as a release and a press of one time") << false;
}

void ShellTest::heldKeyPressesNothingOnTheNextScreen()
{
    QFETCH(bool, flagged);
    Form3 &form3 = readyToPlot();
    const auto key = [](QWidget *to, QEvent::Type type, bool repeat, quint64 time) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(time);
        QApplication::sendEvent(to, &event);
    };
    key(controlsOf(form3).Command2, QEvent::KeyPress, false, 1000);
    auto &form4 = screenOf<Form4>();
    QVERIFY(QTest::qWaitForWindowActive(&form4));
    QWidget *esci = controlsOf(form4).Command3;
    QCOMPARE(QApplication::focusWidget(), esci);
    for (quint64 time = 1500; time < 1700; time += 30) {
        if (!flagged)
            key(esci, QEvent::KeyRelease, false, time);
        key(esci, QEvent::KeyPress, flagged, time);
    }
    key(esci, QEvent::KeyRelease, false, 1750);
    QCOMPARE(fixture.exits, 0);
    key(esci, QEvent::KeyPress, false, 3000);
    QCOMPARE(fixture.exits, 1);
}

namespace {
// A style that gives dialog buttons icons, as some desktop themes do.
class IconButtonsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};
} // namespace

void ShellTest::messageBoxHasOneOkAndNoIcon()
{
    QApplication::setStyle(new IconButtonsStyle);
    setMessageSink({});
    // Read while the box is up: it goes when ShowMessage returns.
    QStringList buttons;
    bool buttonIcons = false;
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : box->buttons()) {
                buttons << button->text();
                buttonIcons |= !button->icon().isNull();
            }
            icon = box->icon();
            title = box->windowTitle();
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            box->close();
        }
    });
    ShowMessage(QStringLiteral("Parametro q non è un numero"));
    // Back to the program's own style, which the later tests see.
    QApplication::setStyle(programStyle());

    QCOMPARE(title, QStringLiteral("Toro ellittico"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!buttonIcons);
}

void ShellTest::endProgramStopsEveryHandler()
{
    auto &form2 = fixture.show<Form2>();
    auto &form3 = fixture.show<Form3>();
    controlsOf(form2).HScroll1->setValue(6);
    const double calibrated = valuesOf(form2).Incr.toDouble();

    EndProgram();
    QCOMPARE(fixture.exits, 1);
    QVERIFY(programEnded());
    QVERIFY(!form2.isOpen());
    QVERIFY(!form3.isOpen());
    focusWindowChanged(form2.windowHandle());
    ShowScreen(ScreenId::Form2);
    QCOMPARE(valuesOf(form2).Incr.toDouble(), calibrated);
}

void ShellTest::screenClosedThroughFrameReopensAtDesignContents()
{
    auto &form2 = fixture.show<Form2>();
    auto &form3 = fixture.show<Form3>();
    valuesOf(form3).Miocolor = 4;
    controlsOf(form3).Text1->setText(QStringLiteral("99"));
    QVERIFY(form3.close());
    QVERIFY(!form3.isOpen());
    QVERIFY(form2.isOpen());
    // No pointer is left to a control that went with the window.
    QVERIFY(!controlsOf(form3).Text1 && !controlsOf(form3).Command2 && !controlsOf(form3).OLE1 && !controlsOf(form3).Frame1);

    fixture.show<Form3>();
    QVERIFY(form3.isOpen());
    QCOMPARE(controlsOf(form3).Text1->text(), QStringLiteral("10"));
    QCOMPARE(valuesOf(form3).Miocolor, int16_t(4));
}

using Opener = void (*)(ProgramFixture &);
Q_DECLARE_METATYPE(Opener)

void ShellTest::screenClosedAsItOpensRunsNoHandler_data()
{
    // Each button opens the next screen; its window is closed before the
    // window system's focus and expose events for it arrive.
    QTest::addColumn<Opener>("press");
    QTest::addColumn<ScreenId>("opened");
    QTest::newRow("Form2") << Opener([](ProgramFixture &f) {
        controlsOf(f.show<Form1>()).Command1->click();
    }) << ScreenId::Form2;
    QTest::newRow("Form3") << Opener([](ProgramFixture &f) {
        auto &form2 = f.show<Form2>();
        controlsOf(form2).HScroll1->setValue(5);
        controlsOf(form2).Command1->click();
    }) << ScreenId::Form3;
    QTest::newRow("Form4") << Opener([](ProgramFixture &f) {
        controlsOf(f.show<Form3>()).Command2->click();
    }) << ScreenId::Form4;
}

void ShellTest::screenClosedAsItOpensRunsNoHandler()
{
    QFETCH(Opener, press);
    QFETCH(ScreenId, opened);
    press(fixture);
    Screen &screen = fixture.screen(opened);
    QWindow *window = screen.windowHandle();
    QVERIFY(screen.close());
    QVERIFY(!screen.isOpen());
    // The window system's late news of the window that went, its focus
    // moving there twice as a switch would, counts for nothing.
    fixture.switchTo(window);
    fixture.switchTo(nullptr);
    fixture.switchTo(window);
    QCOMPARE(activationsOf(opened), 0);

    // Shown again, it opens with its controls built afresh.
    fixture.show(opened);
    QVERIFY(screen.isOpen());
    QVERIFY(showsItsControls(screen));
}

using Picker = QWidget *(*)(ProgramFixture &);
Q_DECLARE_METATYPE(Picker)

void ShellTest::keysOnTheFocusedControl_data()
{
    // A focused button is pressed by Return, keypad Enter and Space alike; the
    // document area takes none of them.
    QTest::addColumn<Picker>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("opened"); // the screen the key opens, or -1
    QTest::addColumn<int>("exits");
    const Picker avanti = [](ProgramFixture &f) -> QWidget * {
        return controlsOf(f.show<Form1>()).Command1;
    };
    const Picker document = [](ProgramFixture &f) -> QWidget * {
        return controlsOf(f.show<Form1>()).OLE1;
    };
    const Picker esci = [](ProgramFixture &f) -> QWidget * {
        return controlsOf(f.show<Form3>()).Command1;
    };
    const Picker riprendi = [](ProgramFixture &f) -> QWidget * {
        return controlsOf(f.show<Form4>()).Command1;
    };
    const int form2 = int(ScreenId::Form2), form3 = int(ScreenId::Form3);
    QTest::newRow("AVANTI, Return") << avanti << int(Qt::Key_Return) << 0 << form2 << 0;
    QTest::newRow("AVANTI, keypad Enter") << avanti << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << form2 << 0;
    QTest::newRow("AVANTI, Space") << avanti << int(Qt::Key_Space) << 0 << form2 << 0;
    QTest::newRow("document, Return") << document << int(Qt::Key_Return) << 0 << -1 << 0;
    QTest::newRow("document, Space") << document << int(Qt::Key_Space) << 0 << -1 << 0;
    QTest::newRow("ESCI, Return") << esci << int(Qt::Key_Return) << 0 << -1 << 1;
    QTest::newRow("RIPRENDI, keypad Enter") << riprendi << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << form3 << 0;
}

void ShellTest::keysOnTheFocusedControl()
{
    QFETCH(Picker, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, opened);
    QFETCH(int, exits);
    QWidget *control = focus(fixture);
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (opened >= 0)
        QVERIFY(isScreenCreated(ScreenId(opened)) && fixture.screen(ScreenId(opened)).isOpen());
    else
        QVERIFY(!isScreenCreated(ScreenId::Form2));
    QCOMPARE(fixture.exits, exits);
}

void ShellTest::form1FocusStartsOnTheDocument()
{
    auto &form1 = fixture.show<Form1>();
    QCOMPARE(QApplication::focusWidget(), controlsOf(form1).OLE1);
    QCOMPARE(tabWalk(2), (QList<QWidget *>{controlsOf(form1).Command1, controlsOf(form1).OLE1}));
}

void ShellTest::drawingIsCopiedAsAnImage_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("how");
    for (const auto &[name, id] : {std::pair("Form2", ScreenId::Form2), std::pair("Form4", ScreenId::Form4)}) {
        QTest::addRow("%s, Ctrl+C", name) << id << "key";
        QTest::addRow("%s, menu", name) << id << "menu";
    }
    QTest::newRow("Form2, Ctrl+C in the text field") << ScreenId::Form2 << "field";
}

void ShellTest::drawingIsCopiedAsAnImage()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, how);
    if (screen == ScreenId::Form4) { // the way a user comes there, with a figure
        fixture.show<Form2>();
        controlsOf(fixture.show<Form3>()).Command2->click();
    }
    Screen &shown = fixture.show(screen);
    DrawingSurface *surface = shown.findChild<DrawingSurface *>();
    QVERIFY(surface);
    QAbstractButton *button = shown.findChild<QAbstractButton *>();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();

    QStringList menuEntries;
    if (how == "menu") {
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    menuEntries << action->text();
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
                menu->close();
            }
        });
        const QPoint free(surface->width() - 5, surface->height() - 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, free, surface->mapToGlobal(free));
        QApplication::sendEvent(surface, &event);
        QCOMPARE(menuEntries, QStringList{QStringLiteral("Copia immagine")});
    } else if (how == "key") {
        button->setFocus();
        QTest::keySequence(button, QKeySequence::Copy);
    } else {
        QLineEdit *field = controlsOf(static_cast<Form2 &>(shown)).Text1;
        field->setFocus();
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Copy);
        QCOMPARE(clipboard->text(), field->text());
        QVERIFY(clipboard->image().isNull());
        QVERIFY(!lastAnnouncement(&shown).contains(QStringLiteral("copiata")));
        return;
    }

    // The whole area, at device resolution, with something drawn on it.
    const QImage copied = clipboard->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), surface->size() * surface->devicePixelRatio());
    QCOMPARE(copied, surface->drawing());
    QVERIFY(countPixels(copied, surface->backgroundColor().rgb()) < copied.width() * copied.height());
    QCOMPARE(lastAnnouncement(&shown), QStringLiteral("Immagine copiata negli appunti"));
}

void ShellTest::windowsCarryTheProgramsIconAndName()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.toro.Toro"));
    for (ScreenId id : {ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4}) {
        const QIcon icon = fixture.show(id).windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64},
                                                      {128, 128}, {256, 256}}));
        // Each as drawn for its size, as a window system asks for them; a size between, from the next one up.
        const auto drawnFor = [](int side) { return QPixmap(QStringLiteral(":/icons/toro-%1.png").arg(side)); };
        for (const QSize &size : icon.availableSizes())
            QCOMPARE(icon.pixmap(size).toImage(), drawnFor(size.width()).toImage());
        QCOMPARE(icon.pixmap(40).toImage(),
                 drawnFor(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
    }
}

void ShellTest::qtsOwnTextsAreItalian()
{
    // The text fields' and the scroll bar's context menus.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copia"));
    QCOMPARE(QCoreApplication::translate("QScrollBar", "Scroll here"), QStringLiteral("Scorri qui"));
}

using Places = QMap<QString, QRect>; // each control of a screen where its layout puts it, in twips

void ShellTest::everyControlHasAnAccessibleName_data()
{
    // A drawing surface fills its screen from the top left corner.
    const QRect fill;
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<Places>("places");
    QTest::newRow("Form1") << ScreenId::Form1
                           << Places{{"OLE1", Form1Layout::OLE1}, {"Command1", Form1Layout::Command1}};
    QTest::newRow("Form2") << ScreenId::Form2
                           << Places{{"surface", fill},
                                     {"Label1", Form2Layout::Label1},
                                     {"HScroll1", Form2Layout::HScroll1},
                                     {"Command2", Form2Layout::Command2},
                                     {"Text1", Form2Layout::Text1},
                                     {"Command1", Form2Layout::Command1},
                                     {"Command3", Form2Layout::Command3}};
    QTest::newRow("Form3") << ScreenId::Form3
                           << Places{{"Label1", Form3Layout::Label1}, {"Label2", Form3Layout::Label2},
                                     {"Text1", Form3Layout::Text1},   {"Label3", Form3Layout::Label3},
                                     {"Text2", Form3Layout::Text2},   {"Label4", Form3Layout::Label4},
                                     {"Text3", Form3Layout::Text3},   {"Frame1", Form3Layout::Frame1},
                                     {"Label8", Form3Layout::Label8}, {"Text6", Form3Layout::Text6},
                                     {"Label9", Form3Layout::Label9}, {"Text7", Form3Layout::Text7},
                                     {"Command1", Form3Layout::Command1}, {"Command2", Form3Layout::Command2},
                                     {"OLE1", Form3Layout::OLE1}};
    QTest::newRow("Form4") << ScreenId::Form4
                           << Places{{"surface", fill},
                                     {"Command1", Form4Layout::Command1},
                                     {"Command2", Form4Layout::Command2},
                                     {"Command3", Form4Layout::Command3}};
}

static bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QFrame *>(w) || qobject_cast<const QGroupBox *>(w) ||
           qobject_cast<const DrawingSurface *>(w);
}

static QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

void ShellTest::everyControlHasAnAccessibleName()
{
    QFETCH(ScreenId, screen);
    QFETCH(Places, places);
    Screen &form = fixture.show(screen);
    const QList<QWidget *> widgets = form.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (isControl(w))
            QVERIFY2(!accessibleName(w).isEmpty(), w->metaObject()->className());
    }
    // Every control the layout places is there, where it places it, and is named:
    // a label may be wider than designed so that its one line fits, so its width
    // is not compared, nor the size of a surface that fills its screen.
    for (auto place = places.cbegin(); place != places.cend(); ++place) {
        const QRect designed = twipsRect(&form, place.value());
        const auto found = std::find_if(widgets.begin(), widgets.end(), [&](const QWidget *w) {
            return isControl(w) && w->pos() == designed.topLeft() &&
                   (place.value().isNull() || w->height() == designed.height()) && w->isVisibleTo(&form);
        });
        QVERIFY2(found != widgets.end(), qPrintable(place.key() + QStringLiteral(" is missing")));
        QVERIFY2(!accessibleName(*found).isEmpty(), qPrintable(place.key() + QStringLiteral(" has no name")));
    }
}

void ShellTest::focusIsMarkedOnEveryControl_data()
{
    // How many controls of the screen take the focus.
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<int>("stops");
    QTest::newRow("Form1") << ScreenId::Form1 << 2;
    QTest::newRow("Form2") << ScreenId::Form2 << 5;
    QTest::newRow("Form3") << ScreenId::Form3 << 8;
    QTest::newRow("Form4") << ScreenId::Form4 << 3;
}

void ShellTest::focusIsMarkedOnEveryControl()
{
    QFETCH(ScreenId, screen);
    QFETCH(int, stops);
    if (screen == ScreenId::Form4)
        readyToPlot();
    Screen &form = fixture.show(screen);
    const auto placeOf = [&form](const QWidget *w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
    // Once round the tab order, from the control that has the focus as the
    // screen opens: each is marked while it has the focus, and no longer once
    // it has passed the focus on.
    QImage before = form.grab().toImage();
    for (int i = 0; i < stops; ++i) {
        QWidget *left = QApplication::focusWidget();
        QTest::keyClick(left, Qt::Key_Tab);
        QWidget *reached = QApplication::focusWidget();
        const QImage after = form.grab().toImage();
        QVERIFY2(focusMarked(before, after, placeOf(left)), qPrintable(accessibleName(left)));
        QVERIFY2(focusMarked(after, before, placeOf(reached)), qPrintable(accessibleName(reached)));
        before = after;
    }
}

QTEST_MAIN(ShellTest)
#include "test_shell.moc"
