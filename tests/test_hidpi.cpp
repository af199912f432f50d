// At a device pixel ratio of 2: sizes stay in twips, drawing is at device resolution.

#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "tests/support/Inside.h"
#include "tests/support/ProgramFixture.h"

#include <QLineEdit>
#include <QTest>

class HiDpiTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void sharpAndRoundAtRatioTwo();

private:
};

void HiDpiTest::sharpAndRoundAtRatioTwo()
{
    auto &form3 = fixture.show<Form3>();
    QCOMPARE(form3.devicePixelRatioF(), 2.0);
    QCOMPARE(controlsOf(form3).Text1->geometry(), QRect(10320 / 15, 1320 / 15, 735 / 15, 495 / 15));
    QCOMPARE(controlsOf(form3).Command2->geometry().size(), QSize(1935 / 15, 735 / 15));

    auto &form2 = fixture.show<Form2>();
    form2.showNormal();
    form2.resize(700, 567); // a display whose true ratio is 0.81
    // The drawing follows the window's new size before the bar moves.
    QTRY_COMPARE(controlsOf(form2).surface->size(), QSize(700, 567));
    controlsOf(form2).HScroll1->setValue(30);
    controlsOf(form2).HScroll1->setValue(15); // falling: cleared, then the 0.81 circle alone

    const QImage image = controlsOf(form2).surface->image();
    QVERIFY(image.width() >= 1400 && image.height() >= 1134);
    // Only exact colours: red dots and black axes, nothing blended.
    const QRgb background = controlsOf(form2).surface->backgroundColor().rgb();
    QRect red;
    for (int y = 0; y < 1134; ++y)
        for (int x = 0; x < 1400; ++x) {
            const QRgb p = image.pixel(x, y);
            QVERIFY(p == background || p == qRgb(0, 0, 0) || p == PaletteColor(4));
            if (p == PaletteColor(4))
                red |= QRect(x, y, 1, 1);
        }
    // Round in device pixels: as wide as it is high.
    QVERIFY2(std::abs(red.width() - red.height()) <= 2, qPrintable(QString("%1x%2").arg(red.width()).arg(red.height())));
    QVERIFY(red.width() > 600);
    // A one-pixel pen is two device pixels wide: the vertical axis.
    const int axis = int(controlsOf(form2).surface->deviceOf(valuesOf(form2).CX, 0).x());
    int black = 0;
    for (int x = axis - 3; x <= axis + 3; ++x)
        black += image.pixel(x, 20) == qRgb(0, 0, 0);
    QCOMPARE(black, 2);
}

QTEST_MAIN(HiDpiTest)
#include "test_hidpi.moc"
