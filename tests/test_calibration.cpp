/*
 * Drives the calibration form through its real widgets and compares what follows from the scroll
 * bar: the value shown, the surface's scale, the circle's pixels, the texts for assistive
 * technology and the gate before the next form. init() opens a Form2 before every test and data
 * row, and the tests reach it through the shared pointer form. They count on its activation state,
 * 0,51 with the bar at 1, which differs from the 0,53 the bar gives on coming back to 1. A slot
 * ending in _data fills the table whose rows its namesake fetches.
 */
#include "app/shell/Registry.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "calibration/Form2.h"
#include "calibration/RoundPosition.h"
#include "parameters/Form3.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "tests/support/Announcements.h"
#include "tests/support/Inside.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cmath>

class CalibrationTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void init();

    void scaleFollowsTheBar_data();
    void scaleFollowsTheBar();
    void circleDotsLandWhereTheMappingPutsThem();
    void risingBarKeepsTheDrawingFallingBarClearsIt();
    void keyboardMovesTheBar_data();
    void keyboardMovesTheBar();
    void clicksStepTheBar_data();
    void clicksStepTheBar();
    void okWaitsForTheBar();
    void roundPositionFollowsTheDisplay_data();
    void roundPositionFollowsTheDisplay();
    void barTellsHowToCalibrate();
    void focusOrder();
    void esciEndsTheProgram();

private:
    int redPixels() const;
    void clickArrow(QStyle::SubControl arrow, Qt::MouseButton button = Qt::LeftButton);
    // Set in init() from the reference the fixture returns, and replaced before each data row. The
    // test does not own the form and must not delete it.
    Form2 *form = nullptr;
};

void CalibrationTest::init()
{
    // Qt Test looks init() up by name and finds the derived one, so the base's setup runs only
    // through this call. It stands before show() so that the form opens on what the base has
    // prepared.
    ProgramTest::init();
    form = &fixture.show<Form2>();
}

// Counts the dots of every circle still on the surface. The axes are black and so stay out of the
// count.
int CalibrationTest::redPixels() const
{
    return countPixels(controlsOf(*form).surface->image(), PaletteColor(4));
}

// Asks the style where it puts the wanted part of the bar and clicks there, so no pixel position
// is fixed in the tests. Despite its name, arrow may also be a trough part such as
// SC_ScrollBarAddPage.
void CalibrationTest::clickArrow(QStyle::SubControl arrow, Qt::MouseButton button)
{
    // Filled by hand because QScrollBar's own initStyleOption() is protected. Range and position
    // matter for the trough: the style places the slider by them, and SC_ScrollBarAddPage is the
    // stretch beyond it.
    QStyleOptionSlider option;
    option.initFrom(controlsOf(*form).HScroll1);
    option.orientation = Qt::Horizontal;
    option.minimum = controlsOf(*form).HScroll1->minimum();
    option.maximum = controlsOf(*form).HScroll1->maximum();
    option.sliderPosition = controlsOf(*form).HScroll1->sliderPosition();
    option.sliderValue = controlsOf(*form).HScroll1->value();
    const QRect r = controlsOf(*form).HScroll1->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, controlsOf(*form).HScroll1);
    // Near the trough's far end, where a jump to the pointer would show.
    QTest::mouseClick(controlsOf(*form).HScroll1, button, {}, arrow == QStyle::SC_ScrollBarAddPage ? r.topRight() + QPoint(-2, r.height() / 2) : r.center());
}

void CalibrationTest::scaleFollowsTheBar_data()
{
    QTest::addColumn<int>("bar"); // 0: just activated
    QTest::addColumn<double>("incr");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("cy");
    // Each position adds 0.02 to 0.51: 2 gives 0.55, 30 gives 0.51 + 0.60 = 1.11. The height is
    // the width 146367.359375 times that value, rounded to a single: for 0.51 the product is
    // 74647.3532, and the nearest single, in steps of 1/128, is 74647.3515625. CY is half the
    // height.
    QTest::newRow("activation") << 0 << 0.51 << "0,51" << 74647.3515625f << 37323.67578125f;
    QTest::newRow("one step right") << 2 << 0.55 << "0,55" << float(146367.359375 * 0.55)
                                    << float(146367.359375 * 0.55) / 2;
    QTest::newRow("back at 1") << 1 << 0.53 << "0,53" << float(146367.359375 * 0.53) << float(146367.359375 * 0.53) / 2;
    QTest::newRow("top of the bar") << 30 << 1.11 << "1,11" << 162467.765625f << 81233.8828125f;
}

void CalibrationTest::scaleFollowsTheBar()
{
    QFETCH(int, bar);
    QFETCH(double, incr);
    QFETCH(QString, shown);
    QFETCH(float, height);
    QFETCH(float, cy);
    // The bar already stands at 1 after activation, and Qt emits no valueChanged for a value that
    // is already set. The detour over 2 makes the return to 1 a real change, which gives 0,53
    // instead of the activation's 0,51.
    if (bar == 1)
        controlsOf(*form).HScroll1->setValue(2);
    if (bar > 0)
        controlsOf(*form).HScroll1->setValue(bar);
    QCOMPARE(valuesOf(*form).P1, 0.01745329238474369f);
    // QCOMPARE is fuzzy. Between singles it lets about one part in 100000 pass, so a more exact pi
    // / 180 would pass too. As doubles the limit is about 1e-12, and 0.01745329252, which is 8
    // parts in 1e9 away, fails.
    QCOMPARE(double(valuesOf(*form).P1), 0.01745329238474369);
    QCOMPARE(valuesOf(*form).Incr.kind(), TaggedValue::Kind::Double);
    // Tight enough to tell a double from a single: the single nearest to 0.55 misses it by about
    // 1.2e-8.
    QVERIFY(std::abs(valuesOf(*form).Incr.toDouble() - incr) < 1e-15);
    QCOMPARE(controlsOf(*form).Text1->text(), shown);
    QCOMPARE(controlsOf(*form).surface->ScaleWidth(), 146367.359375f);
    QCOMPARE(controlsOf(*form).surface->ScaleHeight(), height);
    QCOMPARE(valuesOf(*form).CX, 93183.6796875f);
    QCOMPARE(valuesOf(*form).CY, cy);
    // The circle's last point, at 359.9 degrees reached in steps of 0.1: its
    // angle is a double made from the single P1 (as a single, y would be -63.4801).
    QVERIFY(std::abs(valuesOf(*form).XR - 36367.30788751371) < 1e-9);
    // XR and YR are offsets from the centre. YR is just below zero because the sweep stops 0.1
    // degree short of a full turn: 36367.36 * sin(-0.1 degrees) is about -63.47. Neither depends
    // on the bar, so all rows expect the same pair.
    QVERIFY(std::abs(valuesOf(*form).YR + 63.47476029198867) < 1e-9);
}

void CalibrationTest::circleDotsLandWhereTheMappingPutsThem()
{
    const DrawingSurface *s = controlsOf(*form).surface;
    const QImage img = s->image();
    // In the surface's own units, not in pixels; deviceOf() makes pixels of them. The dot at 0
    // degrees, for one, is looked for at x = 93183.68 + 36367.36 = 129551.04.
    const double radius = 36367.36328125;
    // 0 degrees lies right of the centre, 90 below it: y grows downwards.
    for (int degrees : {0, 45, 90, 180, 270, 315}) {
        // The angle starts from the single P1 widened to double, as the form's does, so both round
        // alike. int() then cuts the device point down to the pixel that contains it.
        const double a = double(valuesOf(*form).P1) * degrees;
        const QPointF at = s->deviceOf(float(valuesOf(*form).CX + std::cos(a) * radius), float(valuesOf(*form).CY + std::sin(a) * radius));
        QVERIFY2(img.pixel(int(at.x()), int(at.y())) == PaletteColor(4), qPrintable(QString::number(degrees)));
    }
    const QPointF right = s->deviceOf(float(valuesOf(*form).CX + radius), valuesOf(*form).CY);
    const QPointF below = s->deviceOf(valuesOf(*form).CX, float(valuesOf(*form).CY + radius));
    // If the scale squeezed the circle to a point, the six colour checks above could all hit the
    // same pixel. Ten pixels of distance in both directions rule that out.
    QVERIFY(right.x() > s->deviceOf(valuesOf(*form).CX, 0).x() + 10);
    QVERIFY(below.y() > s->deviceOf(0, valuesOf(*form).CY).y() + 10);
    // The centre of the circle is no dot of it, and the axes are black.
    const QPointF centre = s->deviceOf(valuesOf(*form).CX, valuesOf(*form).CY);
    // Three pixels below the centre is a point on the vertical axis. Five right and five down is
    // off both axes but inside the circle, so a filled disc would fail there.
    QCOMPARE(img.pixel(int(centre.x()), int(centre.y()) + 3), qRgb(0, 0, 0));
    QVERIFY(img.pixel(int(centre.x()) + 5, int(centre.y()) + 5) != PaletteColor(4));
}

void CalibrationTest::risingBarKeepsTheDrawingFallingBarClearsIt()
{
    const DrawingSurface *s = controlsOf(*form).surface;
    const float bottom = valuesOf(*form).CY + 36367.36328125f;
    // toPoint() rounds to the nearest pixel and may land one row below the dot, so the check takes
    // either this pixel or the one above it.
    const QPoint firstCircleBottom = s->deviceOf(valuesOf(*form).CX, bottom).toPoint();
    QCOMPARE(s->image().pixel(firstCircleBottom.x(), firstCircleBottom.y() - 1) == PaletteColor(4) ||
                 s->image().pixel(firstCircleBottom) == PaletteColor(4),
             true);
    const int before = redPixels();

    clickArrow(QStyle::SC_ScrollBarAddLine);
    QCOMPARE(controlsOf(*form).HScroll1->value(), 2);
    QCOMPARE(controlsOf(*form).Text1->text(), QStringLiteral("0,55"));
    QVERIFY(redPixels() > before); // the new circle over the first

    clickArrow(QStyle::SC_ScrollBarSubLine);
    QCOMPARE(controlsOf(*form).Text1->text(), QStringLiteral("0,53"));
    const int after = redPixels();
    // Only one circle is left; had the first two stayed, the count would have grown. The limits
    // are loose, 501 to 1099 for 1000 dots before, because the 0,53 circle is a little flatter
    // than the 0,51 one and has a different number of pixels.
    QVERIFY(after < before + before / 10);
    QVERIFY(after > before / 2);
}

void CalibrationTest::keyboardMovesTheBar_data()
{
    // As a horizontal bar on the desktop: Left, Up and Page Up down; Right, Down
    // and Page Down up; each key one step (a page is one step here too).
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("right") << QList<int>{Qt::Key_Right} << "0,55";
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << "0,55";
    QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << "0,55";
    QTest::newRow("right, left") << QList<int>{Qt::Key_Right, Qt::Key_Left} << "0,53";
    QTest::newRow("down, up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "0,53";
    QTest::newRow("page down, page up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "0,53";
    QTest::newRow("end") << QList<int>{Qt::Key_End} << "1,11";
    // Home after End is a real change to position 1, hence 0,53. In the rows below the bar stays
    // at 1 without a change, and the activation's 0,51 remains.
    QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "0,53";
    // At the bottom nothing changes and nothing is redrawn.
    QTest::newRow("left at the bottom") << QList<int>{Qt::Key_Left} << "0,51";
    QTest::newRow("up at the bottom") << QList<int>{Qt::Key_Up} << "0,51";
    QTest::newRow("page up at the bottom") << QList<int>{Qt::Key_PageUp} << "0,51";
}

void CalibrationTest::keyboardMovesTheBar()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QCOMPARE(QApplication::focusWidget(), controlsOf(*form).HScroll1);
    for (int key : keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Each new value is announced where the focus is; none at the bottom.
        const QString value = controlsOf(*form).Text1->text();
        // The text is 0,51 only as long as no key has changed the bar, so it stands for "nothing
        // announced yet". The row "right, left" expects two announcements in turn, 0,55 and then
        // 0,53.
        QCOMPARE(lastAnnouncement(form), value == QStringLiteral("0,51") ? QString()
                                                                        : QStringLiteral("Valore di calibrazione ") + value);
    }
    QCOMPARE(controlsOf(*form).Text1->text(), shown);
    // The circle tells its value to whoever asks.
    QAccessibleInterface *circle = QAccessible::queryAccessibleInterface(controlsOf(*form).surface);
    QCOMPARE(circle->text(QAccessible::Name), QStringLiteral("Cerchio di prova"));
    QCOMPARE(statusBarOf(controlsOf(*form).surface), QStringLiteral("Valore di calibrazione ") + shown);
    QCOMPARE(QApplication::focusWidget(), controlsOf(*form).HScroll1);
    QCOMPARE(QAccessible::queryAccessibleInterface(form)->text(QAccessible::Description),
             QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"));
}

void CalibrationTest::roundPositionFollowsTheDisplay_data()
{
    // A display's physical size and pixels, the drawing's pixels, and the bar's position for a round circle.
    QTest::addColumn<QSizeF>("millimetres");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("position");
    // 96 pixels to the inch of 25.4 mm both ways, about 338.7 x 270.9 mm, which makes the pixels
    // square.
    const QSizeF at96(1280 * 25.4 / 96, 1024 * 25.4 / 96);
    // The circle is round when the value equals the area's height over its width, times a pixel's
    // height over its width. Here 960 / 1280 = 0.75, and (0.75 - 0.51) / 0.02 = 12. In the next
    // row 0.784 gives 13.7, rounded to 14.
    QTest::newRow("square pixels, 4:3 area") << at96 << QSize(1280, 1024) << QSize(1280, 960) << 12; // 0.75
    QTest::newRow("square pixels, maximised") << at96 << QSize(1280, 1024) << QSize(1280, 1003) << 14; // 0.784
    // 1280 x 1024 stretched over a 16:9 panel: each pixel wider than high.
    QTest::newRow("wide pixels") << QSizeF(598, 336) << QSize(1280, 1024) << QSize(1280, 1003) << 2; // 0.551
    // 1000 / 600 = 1.67 would need position 58 and is held at 30, the top. In the next row 500 /
    // 1280 = 0.39 lies below anything the bar gives and is held at 1.
    QTest::newRow("taller than the bar reaches") << at96 << QSize(1280, 1024) << QSize(600, 1000) << 30;
    QTest::newRow("flatter than the bar reaches") << at96 << QSize(1280, 1024) << QSize(1280, 500) << 1;
    // Without a physical size the shape of a pixel is unknown. The answer is then 0, which is no
    // position of the bar, as that starts at 1.
    QTest::newRow("no physical size") << QSizeF() << QSize(1280, 1024) << QSize(1280, 1003) << 0;
}

void CalibrationTest::roundPositionFollowsTheDisplay()
{
    QFETCH(QSizeF, millimetres);
    QFETCH(QSize, pixels);
    QFETCH(QSize, area);
    QFETCH(int, position);
    QCOMPARE(roundPosition(millimetres, pixels, area), position);
}

void CalibrationTest::barTellsHowToCalibrate()
{
    // Read by assistive technology alone: what the bar does, how to go on,
    // and where the circle is round on this display, at the area's size.
    const auto description = [this] {
        return QAccessible::queryAccessibleInterface(controlsOf(*form).HScroll1)->text(QAccessible::Description);
    };
    QVERIFY2(description().contains(QStringLiteral("Poi Tab fino a OK - continua e Invio.")), qPrintable(description()));
    // Captures the position and its value. The $ requires this sentence to close the description.
    static const QRegularExpression round(QStringLiteral("alla posizione (\\d+), valore (\\d,\\d+)\\.$"));
    QRegularExpressionMatch said = round.match(description());
    QVERIFY2(said.hasMatch(), qPrintable(description()));
    const QSize area = controlsOf(*form).surface->size();
    const QScreen *screen = form->screen();
    QCOMPARE(said.captured(1).toInt(), roundPosition(screen->physicalSize(), screen->geometry().size(), area));
    // The position said gives the value said.
    controlsOf(*form).HScroll1->setValue(said.captured(1).toInt());
    QCOMPARE(controlsOf(*form).Text1->text(), said.captured(2));

    // A window of another shape has another round position.
    form->showNormal();
    form->resize(area.width(), area.width() / 2);
    // The window system resizes in its own time, so this keeps handling events until the surface
    // has left its old size. area is a copy taken earlier and does not change along with it.
    QTRY_VERIFY2(controlsOf(*form).surface->size() != area, "the window restored to a new size");
    said = round.match(description());
    QVERIFY2(said.hasMatch(), qPrintable(description()));
    QCOMPARE(said.captured(1).toInt(), roundPosition(screen->physicalSize(), screen->geometry().size(),
                                                     controlsOf(*form).surface->size()));
}

void CalibrationTest::clicksStepTheBar_data()
{
    // A click on an arrow or in the trough is one step, with either button.
    QTest::addColumn<QStyle::SubControl>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    // Some styles take the slider straight to the pointer on a middle click, others on a left one.
    // From position 1, a jump to the trough's far end would give a value far above the 2 expected.
    QTest::newRow("left on the arrow") << QStyle::SC_ScrollBarAddLine << Qt::LeftButton;
    QTest::newRow("left in the trough") << QStyle::SC_ScrollBarAddPage << Qt::LeftButton;
    QTest::newRow("middle on the arrow") << QStyle::SC_ScrollBarAddLine << Qt::MiddleButton;
    QTest::newRow("middle in the trough") << QStyle::SC_ScrollBarAddPage << Qt::MiddleButton;
}

void CalibrationTest::clicksStepTheBar()
{
    QFETCH(QStyle::SubControl, where);
    QFETCH(Qt::MouseButton, button);
    clickArrow(where, button);
    QCOMPARE(controlsOf(*form).HScroll1->value(), 2);
    QCOMPARE(controlsOf(*form).Text1->text(), QStringLiteral("0,55"));
}

void CalibrationTest::okWaitsForTheBar()
{
    controlsOf(*form).Command1->click();
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("Impostare la risoluzione SCHERMO")});
    QVERIFY(!isScreenCreated(ScreenId::Form3));
    QCOMPARE(controlsOf(*form).Text1->text(), QStringLiteral("0,51"));

    // Any real change of the bar opens the way; setting 1 again would be none. OK then adds no
    // second message, and Form2 stays open behind Form3.
    controlsOf(*form).HScroll1->setValue(2);
    controlsOf(*form).Command1->click();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(fixture.screen<Form3>().isOpen());
    QVERIFY(form->isOpen());
}

void CalibrationTest::focusOrder()
{
    QCOMPARE(QApplication::focusWidget(), controlsOf(*form).HScroll1);
    // Five Tabs for five stops: the walk ends on the bar where it began, which shows that the
    // order is a closed ring and that Text1 belongs to it.
    QCOMPARE(tabWalk(5), (QList<QWidget *>{controlsOf(*form).Text1, controlsOf(*form).Command1, controlsOf(*form).Command2, controlsOf(*form).Command3, controlsOf(*form).HScroll1}));
}

void CalibrationTest::esciEndsTheProgram()
{
    controlsOf(*form).Command3->click();
    QCOMPARE(fixture.exits, 1);
    QVERIFY(programEnded());
}

// The Q_OBJECT class is defined in a .cpp, so the code moc generates for it has to be included
// here, after the class, or its meta-object would be missing when linking.
QTEST_MAIN(CalibrationTest)
#include "test_calibration.moc"
