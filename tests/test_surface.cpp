/*
 * Checks a drawing widget through the pixels it leaves in its image: colours, mapping from user
 * units, dots, lines, clipping, clearing and resizing. Most tests draw on a fresh 400 x 300
 * surface scaled to 200 x 100 units, so a unit is 2 device pixels across and 3 down, and then
 * count pixels of one colour or read single ones. The image can be larger than the area on show,
 * so a count over the whole of it also catches paint that landed outside. The line routine is also
 * tested alone, against a QPainter stroke on a plain image.
 */
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "surface/ThickLine.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"

#include <QPainter>
#include <QTest>

#include <limits>

class SurfaceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setupTestAppearance(); }
    // Qt Test calls init() and cleanup() around each data row, not just each test function, so no
    // row sees another's drawing or pen width.
    void init();
    // The pointer is not reset here; init() assigns a new surface before the next row uses it.
    void cleanup() { delete surface; }

    void palette_data();
    void palette();
    void userUnitsMapToTheWholeArea();
    void scaleReadsBackAsSet();
    void dotIsDrawWidthAcrossAndCentred();
    void pointsOutsideAreClipped_data();
    void pointsOutsideAreClipped();
    void dotsAtTheEdgesAreCut_data();
    void dotsAtTheEdgesAreCut();
    void linesCoverWhatAPainterStrokes_data();
    void linesCoverWhatAPainterStrokes();
    void linesAreClippedAndInsaneOnesDropped_data();
    void linesAreClippedAndInsaneOnesDropped();
    void clearErasesEverything();
    void drawingSurvivesResize();
    void hugeAreaKeepsScreenSizedBufferAndDrawsItsVisiblePart();

private:
    // Counts over the whole image, including the part beyond the widget's area, so an expected
    // count of 0 also means nothing was drawn out of sight.
    int countColor(QRgb color) const;
    DrawingSurface *surface = nullptr;
};

void SurfaceTest::init()
{
    surface = new DrawingSurface(nullptr);
    surface->resize(400, 300);
    surface->setScaleWidth(200);
    surface->setScaleHeight(100);
    surface->setDrawWidth(1);
}

int SurfaceTest::countColor(QRgb color) const
{
    return countPixels(surface->image(), color);
}

// The rows from 16 on and the negative ones fix the wrap: indexes repeat every 16, downwards too.
// 17 gives 1, -1 gives 15, and -32768, the lowest int16_t, is a multiple of 16 and gives 0.
void SurfaceTest::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0 black") << 0 << QColor(0, 0, 0);
    QTest::newRow("1 blue") << 1 << QColor(0, 0, 0xaa);
    QTest::newRow("2 green") << 2 << QColor(0, 0xaa, 0);
    QTest::newRow("3 cyan") << 3 << QColor(0, 0xaa, 0xaa);
    QTest::newRow("4 red") << 4 << QColor(0xaa, 0, 0);
    QTest::newRow("5 magenta") << 5 << QColor(0xaa, 0, 0xaa);
    QTest::newRow("6 brown") << 6 << QColor(0xaa, 0x55, 0);
    QTest::newRow("7 light grey") << 7 << QColor(0xaa, 0xaa, 0xaa);
    QTest::newRow("8 dark grey") << 8 << QColor(0x55, 0x55, 0x55);
    QTest::newRow("12 bright red") << 12 << QColor(0xff, 0x55, 0x55);
    QTest::newRow("15 white") << 15 << QColor(0xff, 0xff, 0xff);
    QTest::newRow("16 wraps to black") << 16 << QColor(0, 0, 0);
    QTest::newRow("17 wraps to blue") << 17 << QColor(0, 0, 0xaa);
    QTest::newRow("-1 wraps to white") << -1 << QColor(0xff, 0xff, 0xff);
    QTest::newRow("-32768 wraps to black") << -32768 << QColor(0, 0, 0);
}

void SurfaceTest::palette()
{
    QFETCH(int, index);
    QFETCH(QColor, color);
    QCOMPARE(QColor(PaletteColor(static_cast<int16_t>(index))), color);
}

void SurfaceTest::userUnitsMapToTheWholeArea()
{
    QCOMPARE(surface->deviceOf(0, 0), QPointF(0, 0));
    QCOMPARE(surface->deviceOf(200, 100), QPointF(400, 300));
    // 50 of 200 units is a quarter of 400 pixels, 100; 25 of 100 is a quarter of 300, 75. The two
    // axes scale independently.
    QCOMPARE(surface->deviceOf(50, 25), QPointF(100, 75));
}

void SurfaceTest::scaleReadsBackAsSet()
{
    surface->setScaleMode(7);
    QVERIFY(surface->ScaleWidth() > 0);
    // Setting a width by hand must drop the mode chosen above back to 0.
    surface->setScaleWidth(146367.36f);
    QCOMPARE(surface->ScaleMode(), int16_t(0));
    // The nearest float to 146367.36: floats of this size lie 1/64 apart, and .359375 is 23/64.
    // The height below falls where they lie 1/128 apart, and .3515625 is 45/128.
    QCOMPARE(surface->ScaleWidth(), 146367.359375f);
    surface->setScaleHeight(74647.35328125f);
    QCOMPARE(surface->ScaleHeight(), 74647.3515625f);
}

void SurfaceTest::dotIsDrawWidthAcrossAndCentred()
{
    const QRgb blue = PaletteColor(1);
    surface->setDrawWidth(2);
    surface->PlotPoint(50, 50, blue); // device (100, 150)
    QCOMPARE(countColor(blue), 4);
    const QImage img = surface->image();
    // An even width has no middle pixel, so the dot covers columns 99 and 100 and rows 149 and
    // 150, with the extra pixel on the low side. The two checks after these fix its left and right
    // limits.
    QCOMPARE(img.pixel(99, 149), blue);
    QCOMPARE(img.pixel(100, 150), blue);
    QVERIFY(img.pixel(101, 150) != blue);
    QVERIFY(img.pixel(98, 150) != blue);

    surface->setDrawWidth(1);
    surface->PlotPoint(10.2f, 10.2f, PaletteColor(4)); // device (20.4, 30.6)
    QCOMPARE(countColor(PaletteColor(4)), 1);
    // The fractions are cut, not rounded: 30.6 lands in row 30, not 31.
    QCOMPARE(surface->image().pixel(20, 30), PaletteColor(4));
    // The image taken before keeps the drawing as it was then.
    QVERIFY(img.pixel(20, 30) != PaletteColor(4));
    QCOMPARE(img.pixel(100, 150), blue);
}

void SurfaceTest::pointsOutsideAreClipped_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("pixels");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Width 2 at device x 0 covers columns -1 and 0; only column 0 exists, which leaves 2 of the 4
    // pixels.
    QTest::newRow("on the left edge, half visible") << 0.0f << 50.0f << 2;
    QTest::newRow("past the right edge") << 201.0f << 50.0f << 0;
    QTest::newRow("below the bottom") << 100.0f << 100.5f << 0;
    // Device x is 600: past the 400 wide area but still inside the image, so clipping to the image
    // alone would let it through.
    QTest::newRow("in the hidden part of the image") << 300.0f << 50.0f << 0;
    QTest::newRow("far away") << 3e38f << -3e38f << 0;
    QTest::newRow("infinite") << inf << 10.0f << 0;
    // Ordered comparisons with NaN are false, so a test that only asks whether a coordinate is too
    // small or too large would not stop it.
    QTest::newRow("not a number") << 10.0f << nan << 0;
}

void SurfaceTest::pointsOutsideAreClipped()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, pixels);
    surface->setDrawWidth(2);
    surface->PlotPoint(x, y, PaletteColor(2));
    QCOMPARE(countColor(PaletteColor(2)), pixels);
}

void SurfaceTest::dotsAtTheEdgesAreCut_data()
{
    // A dot of each width whose first pixel is at a device column or row of the
    // 400 x 300 area, whole when it ends on the last one, cut by one beyond;
    // the image goes on past the area, so a dot not cut would show there.
    QTest::addColumn<int>("pen");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<int>("pixels");
    for (int pen : {1, 2, 3, 5}) {
        // The last argument is the pixel count left after cutting. For pen 3 at the right edge,
        // first column 397 covers 397 to 399 and keeps 9 pixels; 398 would reach column 400, loses
        // that column and keeps 6. With pen 1 a dot one past an edge vanishes, 1 * 0.
        const auto row = [pen](const char *where, QPoint first, int pixels) {
            QTest::addRow("width %d, %s", pen, where) << pen << first << pixels;
        };
        row("at the left edge", {0, 100}, pen * pen);
        row("one past the left edge", {-1, 100}, pen * (pen - 1));
        row("at the right edge", {400 - pen, 100}, pen * pen);
        row("one past the right edge", {401 - pen, 100}, pen * (pen - 1));
        row("at the top edge", {100, 0}, pen * pen);
        row("one past the top edge", {100, -1}, pen * (pen - 1));
        row("at the bottom edge", {100, 300 - pen}, pen * pen);
        row("one past the bottom edge", {100, 301 - pen}, pen * (pen - 1));
    }
}

void SurfaceTest::dotsAtTheEdgesAreCut()
{
    QFETCH(int, pen);
    QFETCH(QPoint, first);
    QFETCH(int, pixels);
    surface->setDrawWidth(pen);
    // A quarter of a pixel into the first pixel's span: floor(at - pen / 2 + 1 / 2) is first.
    const QPointF at = QPointF(first) + QPointF(1, 1) * ((pen - 1) / 2.0 + 0.25);
    // The quarter pixel keeps the point clear of a pixel boundary, so rounding to float after
    // dividing by 2 or 3 cannot move the dot. Pen 2 with first 0 gives 0.75, and floor(0.75 - 1 +
    // 0.5) is 0.
    surface->PlotPoint(float(at.x() / 2), float(at.y() / 3), PaletteColor(2)); // 2 x 3 device pixels a unit
    QCOMPARE(countColor(PaletteColor(2)), pixels);
}

void SurfaceTest::linesCoverWhatAPainterStrokes_data()
{
    // Device pixels: the calibration's axes, a pen's pixel wide; the plot's
    // reference lines, two wide, running off the image; a thick slanted one.
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("width");
    QTest::newRow("vertical axis") << QLineF(815, 0, 815, 1024) << 1.0;
    QTest::newRow("vertical axis between pixels") << QLineF(312.7, 0, 312.7, 1024) << 1.0;
    QTest::newRow("horizontal axis between pixels") << QLineF(0, 372.4, 1280, 372.4) << 1.0;
    QTest::newRow("horizontal axis") << QLineF(0, 512, 1280, 512) << 1.0;
    QTest::newRow("the z half-axis") << QLineF(704, 0, 704, 512) << 2.0;
    QTest::newRow("the second line, off the image") << QLineF(704, 512, 573, 1376) << 2.0;
    QTest::newRow("the third line, off the image") << QLineF(704, 512, 1568, 387) << 2.0;
    QTest::newRow("three wide, at fractions") << QLineF(10.3, 20.7, 300.2, 45.1) << 3.0;
}

void SurfaceTest::linesCoverWhatAPainterStrokes()
{
    // The lines are written without a painter; they cover the pixels a
    // painter's aliased stroke with flat ends would, but for a few at the ends.
    QFETCH(QLineF, line);
    QFETCH(double, width);
    QImage painted(1280, 1024, QImage::Format_RGB32);
    painted.fill(qRgb(239, 239, 239));
    // Copied before either line is drawn, so both images start from the same grey; QImage detaches
    // on writing, so painting one leaves the other alone.
    QImage written = painted;
    {
        // The inner block ends the painter before its image is read.
        QPainter painter(&painted);
        // Flat caps must be asked for: QPen's default square cap would run half a width past each
        // end and add differing pixels.
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line);
    }
    drawThickLine(written, line.p1(), line.p2(), width, qRgb(0, 0, 0), written.rect());
    int differing = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            differing += painted.pixel(x, y) != written.pixel(x, y);
    // Two images left blank would agree perfectly, so first make sure something was written.
    QVERIFY(countPixels(written, qRgb(0, 0, 0)) > 0);
    // The allowance grows with the width but not the length: 6 pixels for width 1, 10 for 2, 14
    // for 3. An axis shifted by one column would differ by about two thousand and fail.
    QVERIFY2(differing <= 4 * int(std::ceil(width)) + 2, qPrintable(QString::number(differing)));
}

void SurfaceTest::linesAreClippedAndInsaneOnesDropped_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<bool>("drawn");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("inside") << QLineF(10, 10, 100, 50) << true;
    QTest::newRow("leaves the area") << QLineF(100, 50, 1e30, 60) << true;
    QTest::newRow("passes by outside") << QLineF(-10, -10, 300, -10) << false;
    // A line with an infinite end is dropped whole, even though its other end is inside the area.
    QTest::newRow("infinite end") << QLineF(10, 10, inf, 50) << false;
    // Each end fits in a float but their distance, 6e38, does not, so clipping that subtracts them
    // in float would get infinity and lose a line that crosses the area.
    QTest::newRow("huge both ways") << QLineF(-3e38, 50, 3e38, 50) << true;
}

void SurfaceTest::linesAreClippedAndInsaneOnesDropped()
{
    QFETCH(QLineF, line);
    QFETCH(bool, drawn);
    surface->setDrawWidth(2);
    surface->DrawLine(float(line.x1()), float(line.y1()), float(line.x2()), float(line.y2()));
    const int black = countColor(qRgb(0, 0, 0));
    QCOMPARE(black > 0, drawn);
    // Nothing lands in the image beyond the visible area.
    const QImage img = surface->image();
    // Starts at column 400, the first one right of the area, where a line clipped only to the
    // image would show.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 400; x < img.width(); ++x)
            QVERIFY(img.pixel(x, y) != qRgb(0, 0, 0));
}

void SurfaceTest::clearErasesEverything()
{
    surface->PlotPoint(20, 20, PaletteColor(4));
    surface->DrawLine(0, 0, 200, 100);
    surface->ClearSurface();
    const QRgb background = surface->backgroundColor().rgb();
    // The background must fill the whole image, not just the 400 x 300 on show, or old drawing
    // could reappear when the widget grows.
    QCOMPARE(countColor(background), surface->image().width() * surface->image().height());
}

void SurfaceTest::drawingSurvivesResize()
{
    surface->PlotPoint(20, 20, PaletteColor(4)); // device (40, 60)
    // Growing and shrinking again must neither lose the dot nor move it to another pixel.
    surface->resize(3000, 2000);
    surface->resize(400, 300);
    QCOMPARE(surface->image().pixel(40, 60), PaletteColor(4));
}

void SurfaceTest::hugeAreaKeepsScreenSizedBufferAndDrawsItsVisiblePart()
{
    // The same drawing at 8 device pixels a unit, once on an area the size of
    // the screens and once on one of 32000 x 32000: the part the screens can
    // show is the same, and the buffer does not grow past it.
    const QSize screens = surface->screen()->virtualSize() * surface->devicePixelRatioF();
    const auto draw = [](DrawingSurface &s, QSize area) {
        s.resize(area);
        // Dividing the area's device size by 8 makes a unit 8 pixels on both surfaces, so equal
        // coordinates fall on equal pixels: 32000 pixels at ratio 1 become 4000 units.
        s.setScaleWidth(float(area.width() * s.devicePixelRatioF() / 8));
        s.setScaleHeight(float(area.height() * s.devicePixelRatioF() / 8));
        s.setDrawWidth(2);
        for (float x = 0.5f; x < 200; x += 7.3f)
            s.PlotPoint(x, x * 0.6f, PaletteColor(2));
        s.DrawLine(10, 10, 90, 60);
        // This line and the next run to 8 million device pixels, far past both areas, so their
        // visible parts come from clipping.
        s.DrawLine(50, 0, 50, 1e6f);
        s.DrawLine(0, 40, 1e6f, 40);
    };
    DrawingSurface huge(nullptr);
    draw(huge, QSize(32000, 32000));
    draw(*surface, surface->screen()->virtualSize());

    QCOMPARE(huge.image().size(), screens);
    // Guards the comparison below, which two blank images would also pass.
    QVERIFY(countColor(PaletteColor(2)) > 0);
    QCOMPARE(huge.image(), surface->image());

    // Back to a normal size, the drawing is still there and clearing clears it.
    huge.resize(400, 300);
    // Device (320, 320) lies on the horizontal line at y = 40 units. Row 320 is below the 300 high
    // area, so this also shows that shrinking keeps pixels no longer on show.
    QCOMPARE(huge.image().pixel(40 * 8, 40 * 8), huge.palette().color(QPalette::WindowText).rgb());
    huge.ClearSurface();
    // The count uses the screens' size, so the buffer has not shrunk with the widget and clearing
    // reaches its hidden part.
    QCOMPARE(countPixels(huge.image(), huge.backgroundColor().rgb()), screens.width() * screens.height());
}

QTEST_MAIN(SurfaceTest)
#include "test_surface.moc"
