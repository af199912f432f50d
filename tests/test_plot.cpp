/*
 * Drives the plot screen through its buttons and through simulated window switches, then checks
 * the pixels drawn, the values kept and the text told to assistive technology. Before each test
 * Form2 is calibrated and Form3 brought to the front, so that pressing AVANTI there opens Form4,
 * whose activation draws one figure. A test that wants another activation first goes back to
 * Form3, since a screen already active is not activated again. Miocolor on Form3 carries the
 * colour from one figure to the next, and several tests read it to tell whether an activation drew
 * or stopped early.
 */
#include "app/shell/Registry.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "tests/support/Announcements.h"
#include "tests/support/DefaultFigure.h"
#include "tests/support/Inside.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <limits>

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. QFETCH looks a column up by name and type, so both must match the addColumn
// call.
class PlotTest : public ProgramTest
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and again before each data row, so no row sees
    // the colours or figures of the one before.
    void init();

    void referenceFrame_data();
    void referenceFrame();
    void samplesLandWherePredicted();
    void wholeFigureStaysInItsBox();
    void avantiCyclesThroughSevenColours();
    void switchingWithoutAvantiTakesTheNextEntry();
    void riprendiKeepsCancellaClears();
    void recalibratingChangesTheHeight();
    void rejectedValueDrawsNothing();
    void unusableRatioDrawsNothing_data();
    void unusableRatioDrawsNothing();
    void counterWrapsInSixteenBits();
    void extremeParametersFinishInsideTheImage_data();
    void extremeParametersFinishInsideTheImage();
    void buttonsAndFocus();
    void eachFigureIsDescribedAndAnnounced();
    void descriptionTellsTheFigureDrawn_data();
    void descriptionTellsTheFigureDrawn();
    void figureOutsideTheAreaIsSaid_data();
    void figureOutsideTheAreaIsSaid();

private:
    void calibrate(int bar);
    void click(QAbstractButton *button);
    void avanti();
    void switchToPlot();
    int pixelsOf(QRgb color) const;
    bool blackAt(float x, float y) const;
    // What the drawing tells assistive technology: to whoever asks, its status
    // bar (what a reader's read-status-bar command and its review find), and
    // the announcement made as it was drawn.
    std::pair<QString, QString> told() const;

    Form2 *form2 = nullptr;
    Form3 *form3 = nullptr;
    // Created in init() but not opened, so it has no window until the first AVANTI.
    Form4 *form4 = nullptr;
};

void PlotTest::init()
{
    ProgramTest::init();
    form2 = &fixture.show<Form2>();
    // Has to follow the showing of Form2, whose activation puts Incr back at 0.51. The bar then
    // gives 15 * 0.02 + 0.51 = 0.81, the ratio behind the heights and centres expected below.
    calibrate(15); // Incr 0.81
    // Shown last, so that Form3 is the active screen when a test starts and the opening of Form4
    // is a real change of screen.
    form3 = &fixture.show<Form3>();
    form4 = &fixture.screen<Form4>();
}

void PlotTest::calibrate(int bar)
{
    controlsOf(*form2).HScroll1->setValue(bar);
}

void PlotTest::click(QAbstractButton *button)
{
    // As between two clicks of a person, the window system's news is taken in.
    button->click();
    // Focus and expose events that the click has queued are delivered here, so the checks after it
    // see the screen the button led to.
    QCoreApplication::processEvents();
}

void PlotTest::avanti()
{
    click(controlsOf(*form3).Command2);
    // The drawing is made as Form4 is activated, so the pixels are read only once its window is up
    // and the remaining events are handled.
    QVERIFY(QTest::qWaitForWindowExposed(form4));
    QCoreApplication::processEvents();
}

void PlotTest::switchToPlot()
{
    // Activates Form4 without AVANTI, so Form3's text fields are not stored first and values that
    // a test wrote straight into the screens stay in force. Form4 must have been opened before, to
    // have a window, and another screen must be in front, or the switch activates nothing.
    fixture.switchTo(form4->windowHandle());
}

int PlotTest::pixelsOf(QRgb color) const
{
    return countPixels(controlsOf(*form4).surface->image(), color);
}

bool PlotTest::blackAt(float x, float y) const
{
    // The point is given in the drawing's own units, 200 across, and converted to device pixels,
    // so the tests hold at other resolutions.
    return colourNear(controlsOf(*form4).surface->image(), controlsOf(*form4).surface->deviceOf(x, y), qRgb(0, 0, 0));
}

void PlotTest::referenceFrame_data()
{
    QTest::addColumn<QString>("alfa");
    QTest::addColumn<QString>("beta");
    QTest::addColumn<double>("sb");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    // sb is the sine of beta: 0.7071068 for 45 degrees, and 0.8660254 for 60 in the next row.
    // Using different angles in that row tells alfa and beta apart, which 45-45 cannot.
    QTest::newRow("45-45") << "45" << "45" << 0.7071068 << -20.5061 << 135.0574;
    QTest::newRow("30-60") << "30" << "60" << 0.8660254 << -54.7628 << 125.1481;
}

void PlotTest::referenceFrame()
{
    QFETCH(QString, alfa);
    QFETCH(QString, beta);
    QFETCH(double, sb);
    QFETCH(double, m);
    QFETCH(double, n);
    controlsOf(*form3).Text6->setText(alfa);
    controlsOf(*form3).Text7->setText(beta);
    avanti();
    // Pi / 180 rounded to single precision; a value worked in double would differ from it.
    QCOMPARE(valuesOf(*form4).P1, 0.01745329238474369f);
    QCOMPARE(controlsOf(*form4).surface->ScaleWidth(), 200.0f);
    // The width of 200 times the ratio 0.81. The centre's CY is half of this, 81, while CX lies at
    // 110, to the right of the middle.
    QCOMPARE(controlsOf(*form4).surface->ScaleHeight(), 162.0f);
    QCOMPARE(valuesOf(*form4).CX, 110.0f);
    QCOMPARE(valuesOf(*form4).CY, 81.0f);
    QVERIFY(std::abs(valuesOf(*form4).SB - sb) < 1e-7);
    QVERIFY(std::abs(valuesOf(*form4).N - n) < 1e-4);
    // The two lines from the origin's image, one with the offsets traded.
    for (double t : {0.05, 0.15}) {
        // For 45-45 and t = 0.05 this is about (108.97, 87.75), and with the offsets traded about
        // (116.75, 79.97). Two values of t show that a line runs there and not just a dot.
        QVERIFY(blackAt(float(110 + t * m), float(81 + t * n)));
        QVERIFY(blackAt(float(110 + t * n), float(81 + t * m)));
    }
    QVERIFY(blackAt(110, 10)); // the image of the z half-axis
    // Beyond the origin's image at (110, 81), on the side away from the half-axis: the line must
    // not run on through the origin.
    QVERIFY(!blackAt(110, 120));
}

void PlotTest::samplesLandWherePredicted()
{
    avanti();
    const QImage img = controlsOf(*form4).surface->image();
    const QRgb blue = PaletteColor(1);
    for (const QPointF &p : DefaultFigure::kSamples) {
        const QPointF at = controlsOf(*form4).surface->deviceOf(float(p.x()), float(p.y()));
        // The cast to int picks the device pixel that holds the point, and no neighbour is
        // accepted, so a figure shifted by a pixel can fail here.
        QVERIFY2(img.pixel(int(at.x()), int(at.y())) == blue, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The last sample, φ = θ = 360, left its values behind: about (30, 0, 0).
    QVERIFY(std::abs(valuesOf(*form4).X - 30) < 1e-4);
    // With x at 30, which is q 10 plus p 20, M is -30 * cos 45 = -21.2132. N1 is the same length
    // times the ratio: 21.2132 * 0.81 = 17.1827.
    QVERIFY(std::abs(valuesOf(*form4).M + 21.2132) < 1e-4);
    QVERIFY(std::abs(valuesOf(*form4).N1 - 17.1827) < 1e-4);
    // Its angles are singles: P1 * 360 rounds to 6.2831855, just past 2 pi, so y
    // and z come out small and positive; worked in double they would be
    // -1.46e-6 and -1.95e-7.
    QVERIFY(std::abs(valuesOf(*form4).Y - 5.2453668002234385e-06) < 1e-12);
    QVERIFY(std::abs(valuesOf(*form4).Z - 6.993822400297953e-07) < 1e-13);
}

void PlotTest::wholeFigureStaysInItsBox()
{
    avanti();
    const QRectF units(QPointF(0, 0), controlsOf(*form4).surface->deviceOf(float(DefaultFigure::kUnits.width()),
                                                               float(DefaultFigure::kUnits.height())));
    QRect bounds;
    // Fills bounds as it counts, so it has to come before the comparison with the box. The minimum
    // count makes sure that the bounds are those of a figure and not of a few stray dots.
    QVERIFY(countPixels(controlsOf(*form4).surface->image(), PaletteColor(1), {}, &bounds) > 500);
    QVERIFY(DefaultFigure::boxOn(units).contains(bounds));
}

void PlotTest::avantiCyclesThroughSevenColours()
{
    // Nine figures go past the end of the cycle: figure 6 takes entry 7, figure 7 takes entry 1
    // again and figure 8 entry 2.
    for (int figure = 0; figure < 9; ++figure) {
        avanti();
        const int entry = figure % 7 + 1;
        QCOMPARE(int(valuesOf(*form3).Miocolor), entry);
        click(controlsOf(*form4).Command1); // RIPRENDI
        // The drawing is kept through RIPRENDI, and each figure covers the equal one before it, so
        // the newest colour is the one to count.
        QVERIFY(pixelsOf(PaletteColor(entry)) > 500);
    }
}

void PlotTest::switchingWithoutAvantiTakesTheNextEntry()
{
    for (int i = 0; i < 7; ++i) {
        avanti();
        // Also after the seventh figure, so that Form3 is in front and the switch below counts as
        // one.
        click(controlsOf(*form4).Command1);
    }
    QCOMPARE(int(valuesOf(*form3).Miocolor), 7);
    switchToPlot();
    // Going back to entry 1 is done by AVANTI, not by the activation of the plot screen, so a
    // plain switch counts on to 8.
    QCOMPARE(int(valuesOf(*form3).Miocolor), 8);
    QVERIFY(pixelsOf(PaletteColor(8)) > 500);
}

void PlotTest::riprendiKeepsCancellaClears()
{
    avanti();
    click(controlsOf(*form4).Command1);
    avanti(); // green over blue
    QVERIFY(pixelsOf(PaletteColor(1)) == 0); // the same figure again, every dot covered
    QVERIFY(pixelsOf(PaletteColor(2)) > 500);

    controlsOf(*form3).Text1->setText(QStringLiteral("15"));
    click(controlsOf(*form4).Command1);
    avanti(); // a wider figure in cyan: the green shows round it
    QVERIFY(pixelsOf(PaletteColor(2)) > 100);
    QVERIFY(pixelsOf(PaletteColor(3)) > 500);

    click(controlsOf(*form4).Command2); // Cancella e riprendi
    QCOMPARE(pixelsOf(PaletteColor(3)), 0);
    QVERIFY(fixture.screen<Form3>().isVisible());
    avanti();
    // Clearing must drop the earlier figures for good: they may not return when the screen is
    // drawn again. The colours, however, go on from where they were, so the next figure takes
    // entry 4.
    QCOMPARE(pixelsOf(PaletteColor(2)), 0);
    QCOMPARE(pixelsOf(PaletteColor(3)), 0);
    QVERIFY(pixelsOf(PaletteColor(4)) > 500);
}

void PlotTest::recalibratingChangesTheHeight()
{
    avanti();
    fixture.show<Form2>(); // activation: Incr back at 0.51
    fixture.show<Form3>();
    avanti();
    // 200 * 0.51 = 102, and the centre lies at half of it. Form4 has to take the ratio anew at
    // each activation, not keep the 0.81 of its first figure.
    QCOMPARE(controlsOf(*form4).surface->ScaleHeight(), 102.0f);
    QCOMPARE(valuesOf(*form4).CY, 51.0f);
}

void PlotTest::rejectedValueDrawsNothing()
{
    avanti();
    // The first figure left black lines, so the drawing is cleared before black pixels can show
    // whether anything new was drawn.
    click(controlsOf(*form4).Command2);
    controlsOf(*form3).Text2->setText(QStringLiteral("abc"));
    controlsOf(*form3).Command2->click();
    QCOMPARE(fixture.messages.size(), 1);
    switchToPlot();
    // Still the first figure's entry: the stopped activation used up no colour. No black below
    // means that not even the axes were drawn.
    QCOMPARE(int(valuesOf(*form3).Miocolor), 1);
    QCOMPARE(pixelsOf(qRgb(0, 0, 0)), 0);
}

void PlotTest::unusableRatioDrawsNothing_data()
{
    // The empty value, the empty text and the doubles are different kinds of TaggedValue, and each
    // has to be turned away by the plot screen's check of the ratio.
    QTest::addColumn<TaggedValue>("incr");
    QTest::newRow("empty") << TaggedValue();
    QTest::newRow("zero") << TaggedValue(0.0);
    QTest::newRow("negative") << TaggedValue(-0.81);
    QTest::newRow("infinite") << TaggedValue(std::numeric_limits<double>::infinity());
    QTest::newRow("not a number") << TaggedValue(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("empty text") << TaggedValue::emptyText();
}

void PlotTest::unusableRatioDrawsNothing()
{
    QFETCH(TaggedValue, incr);
    avanti();
    click(controlsOf(*form4).Command2);
    // Written straight into Form2 while Form3 is in front. Showing Form2 again would reset Incr to
    // 0.51 and undo it.
    valuesOf(*form2).Incr = incr;
    switchToPlot();
    QCOMPARE(int(valuesOf(*form3).Miocolor), 1);
    QCOMPARE(pixelsOf(qRgb(0, 0, 0)), 0);
}

void PlotTest::counterWrapsInSixteenBits()
{
    avanti();
    click(controlsOf(*form4).Command1);
    valuesOf(*form3).Miocolor = 32767;
    switchToPlot();
    // 32767 + 1 wraps to -32768 in an int16_t, and the figure is still drawn.
    QCOMPARE(int(valuesOf(*form3).Miocolor), -32768);
    QVERIFY(pixelsOf(PaletteColor(-32768)) > 0); // entry 0, black
}

void PlotTest::extremeParametersFinishInsideTheImage_data()
{
    QTest::addColumn<QList<double>>("values"); // q, m, p, alfa, beta
    const double inf = std::numeric_limits<double>::infinity();
    // 1e300 is a valid double but far beyond the range of a single, so any step worked in single
    // precision overflows.
    QTest::newRow("huge") << QList<double>{1e300, 1e300, 1e300, 45, 45};
    QTest::newRow("huge negative") << QList<double>{-1e300, -1e300, -1e300, 45, 45};
    QTest::newRow("zero") << QList<double>{0, 0, 0, 0, 0};
    QTest::newRow("huge angles") << QList<double>{10, 4, 20, 1e20, -1e20};
    QTest::newRow("max double") << QList<double>{1.7976931348623157e308, 4, 1.7976931348623157e308, 45, 45};
    // 4.9e-324 is the smallest positive double; it becomes 0 when narrowed to a single.
    QTest::newRow("denormal") << QList<double>{4.9e-324, 4.9e-324, 4.9e-324, 4.9e-324, 4.9e-324};
    QTest::newRow("infinite") << QList<double>{inf, 4, 20, inf, 45};
}

void PlotTest::extremeParametersFinishInsideTheImage()
{
    QFETCH(QList<double>, values);
    avanti();
    click(controlsOf(*form4).Command2);
    // In the order of the values column: q, m, p, alfa, beta. They go directly into Form3's fields
    // because AVANTI would store the text fields over them.
    TaggedValue *targets[] = {&valuesOf(*form3).PQ, &valuesOf(*form3).PM, &valuesOf(*form3).PP, &valuesOf(*form3).AA, &valuesOf(*form3).AB};
    for (int i = 0; i < 5; ++i)
        *targets[i] = values[i];
    switchToPlot();
    // Entry 2 shows that the activation got as far as drawing a second figure, and so did not stop
    // at the values as it does at an unusable ratio.
    QCOMPARE(int(valuesOf(*form3).Miocolor), 2);
    const QImage img = controlsOf(*form4).surface->image();
    // The widget's size in device pixels, the unit of the image. Pixels of the image beyond this
    // part must keep the background, however far out the figure's points fall.
    const QSize visible = controlsOf(*form4).surface->size() * controlsOf(*form4).surface->devicePixelRatioF();
    const QRgb background = controlsOf(*form4).surface->backgroundColor().rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x >= visible.width() || y >= visible.height())
                QCOMPARE(img.pixel(x, y), background);
}

void PlotTest::buttonsAndFocus()
{
    avanti();
    QCOMPARE(QApplication::focusWidget(), controlsOf(*form4).Command3);
    // The walk starts at Command3, which has the focus, and the third Tab comes back to it, so
    // these three are the whole tab order.
    QCOMPARE(tabWalk(3), (QList<QWidget *>{controlsOf(*form4).Command2, controlsOf(*form4).Command1, controlsOf(*form4).Command3}));
    click(controlsOf(*form4).Command3);
    // The fixture counts the exit, and the test process runs on.
    QCOMPARE(fixture.exits, 1);
}

std::pair<QString, QString> PlotTest::told() const
{
    return {statusBarOf(controlsOf(*form4).surface), lastAnnouncement(form4)};
}

void PlotTest::eachFigureIsDescribedAndAnnounced()
{
    const QString first = QStringLiteral(
        "Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. Figure disegnate: 1");
    avanti();
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(controlsOf(*form4).surface);
    QCOMPARE(drawing->role(), QAccessible::Canvas);
    QCOMPARE(drawing->text(QAccessible::Name), QStringLiteral("Disegno"));
    // With a single figure the status bar and the announcement are the same sentence. From the
    // second figure on they differ: the status bar lists all of them, the announcement tells only
    // the newest.
    QCOMPARE(told(), std::pair(first, first));
    // The status bar lies beneath the buttons: a point over one is the button's.
    const QPoint esci = controlsOf(*form4).Command3->mapToGlobal(controlsOf(*form4).Command3->rect().center());
    QCOMPARE(drawing->childAt(esci.x(), esci.y())->text(QAccessible::Name), QStringLiteral("ESCI"));

    click(controlsOf(*form4).Command1); // RIPRENDI: the next one lies over it, and each is told
    // The decimal comma is accepted as typed and comes back in the description.
    controlsOf(*form3).Text6->setText(QStringLiteral("30,5"));
    avanti();
    const QString second = QStringLiteral(
        "Toro ellittico in verde: q 10, m 4, p 20, alfa 30,5 gradi, beta 45 gradi. Figure disegnate: 2");
    const QString both = QStringLiteral(
        "Figure disegnate: 2, ciascuna sopra la precedente. "
        "Figura 1: Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. "
        "Figura 2: Toro ellittico in verde: q 10, m 4, p 20, alfa 30,5 gradi, beta 45 gradi");
    QCOMPARE(told(), std::pair(both, second));

    click(controlsOf(*form4).Command2); // Cancella e riprendi: a blank drawing counts anew
    const QString none = QStringLiteral("Nessuna figura disegnata");
    // Clearing changes the status bar at once but announces nothing, so the last announcement is
    // still that of the second figure.
    QCOMPARE(told(), std::pair(none, second));
    controlsOf(*form3).Text2->setText(QStringLiteral("x"));
    avanti(); // stopped at m: no figure, nothing new to tell
    QCOMPARE(told(), std::pair(none, second));
    controlsOf(*form3).Text2->setText(QStringLiteral("4"));
    controlsOf(*form3).Text3->setText(QStringLiteral("0"));
    avanti();
    // With p at 0 the figure is called an ellipsoid. The count starts again at 1 after the
    // clearing, but the colour goes on to the third entry, since the stopped AVANTI took none.
    const QString third = QStringLiteral(
        "Ellissoide in ciano: q 10, m 4, p 0, alfa 30,5 gradi, beta 45 gradi. Figure disegnate: 1");
    QCOMPARE(told(), std::pair(third, third));
}

void PlotTest::descriptionTellsTheFigureDrawn_data()
{
    // After the figures, q is changed and the next activation reads the values
    // anew, then stops: at a rejected m, or at an unusable ratio.
    QTest::addColumn<int>("figures");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("colour");
    QTest::newRow("a value rejected after one figure") << 1 << true << "blu";
    QTest::newRow("an unusable ratio after one figure") << 1 << false << "blu";
    // AVANTI starts the colours again past the seventh, before the activation stops.
    QTest::newRow("an unusable ratio after seven figures") << 7 << false << "grigio chiaro";
}

void PlotTest::descriptionTellsTheFigureDrawn()
{
    // Read only once the screen's values have moved on, it still tells what the drawing shows.
    QFETCH(int, figures);
    QFETCH(bool, rejected);
    QFETCH(QString, colour);
    for (int i = 0; i < figures; ++i) {
        avanti();
        click(controlsOf(*form4).Command1);
    }
    controlsOf(*form3).Text1->setText(QStringLiteral("15"));
    if (rejected) {
        // Only m is spoiled. AVANTI stores q before it stops at m, so Form3 then holds the new q
        // of 15 beside an empty text for m.
        controlsOf(*form3).Text2->setText(QStringLiteral("x"));
        controlsOf(*form3).Command2->click();
        QCOMPARE(fixture.messages.size(), 1);
        switchToPlot();
    } else {
        valuesOf(*form2).Incr = 0.0;
        avanti();
    }
    // Shows that Form4 did take the new values before it stopped. Without this the test would pass
    // even if nothing had changed, and would prove nothing about the description.
    QCOMPARE(valuesOf(*form4).PQ, TaggedValue(15.0));
    QCOMPARE(valuesOf(*form4).PM == TaggedValue::emptyText(), rejected);
    const QString drawn = QStringLiteral("Toro ellittico in %1: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. "
                                         "Figure disegnate: %2")
                              .arg(colour)
                              .arg(figures);
    const auto [status, announcement] = told();
    QCOMPARE(announcement, drawn);
    // The drawing's text ends with the last figure drawn, as it was drawn.
    const QString last = drawn.left(drawn.indexOf(QStringLiteral(". Figure disegnate")));
    QVERIFY2(status == drawn || status.endsWith(QStringLiteral(": ") + last), qPrintable(status));
}

void PlotTest::figureOutsideTheAreaIsSaid_data()
{
    // q, then what is said of where the figure lies, and whether any of its dots shows.
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("shown");
    // Each expected text runs from beta to the closing count, so this row also fails if any remark
    // about the area is put in between.
    QTest::newRow("inside") << "10" << "beta 45 gradi. Figure" << true;
    QTest::newRow("partly outside") << "100" << "beta 45 gradi, in parte fuori dall'area del disegno. Figure" << true;
    // Here the figure is described and counted although no dot of it shows.
    QTest::newRow("all outside") << "1E300" << "beta 45 gradi, tutta fuori dall'area del disegno. Figure" << false;
}

void PlotTest::figureOutsideTheAreaIsSaid()
{
    QFETCH(QString, q);
    QFETCH(QString, where);
    QFETCH(bool, shown);
    controlsOf(*form3).Text1->setText(q);
    avanti();
    // The first figure after init() takes entry 1, so its dots are looked for in blue.
    QCOMPARE(pixelsOf(kBlue) > 0, shown);
    const auto [status, announcement] = told();
    QVERIFY2(announcement.contains(where), qPrintable(announcement));
    QCOMPARE(status, announcement);
}

// Builds the application object and runs the slots above. The class is declared in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(PlotTest)
#include "test_plot.moc"
