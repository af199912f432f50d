// A class's worth of use: thousands of figures, with and without clearing.
// Nothing may grow, and the colour counter must follow its cycle the whole way.

#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "tests/support/Inside.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ResidentMemory.h"

#include <QTest>

namespace {

// AddressSanitizer holds freed memory back on purpose; resident size says nothing there,
// and its leak check at exit takes the place of this measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

} // namespace

class SoakTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void cycles_data();
    void cycles();
};

void SoakTest::cycles_data()
{
    QTest::addColumn<bool>("clearing");
    QTest::newRow("AVANTI / RIPRENDI") << false;
    QTest::newRow("AVANTI / Cancella e riprendi") << true;
}

void SoakTest::cycles()
{
    QFETCH(bool, clearing);
    auto &form2 = fixture.show<Form2>();
    controlsOf(form2).HScroll1->setValue(15);
    auto &form3 = fixture.show<Form3>();
    auto &form4 = fixture.screen<Form4>();

    double afterHundred = 0;
    for (int cycle = 0; cycle < 2000; ++cycle) {
        controlsOf(form3).Command2->click();
        if (cycle == 0)
            QVERIFY(QTest::qWaitForWindowExposed(&form4));
        QCoreApplication::processEvents();
        QCOMPARE(int(valuesOf(form3).Miocolor), cycle % 7 + 1);
        (clearing ? controlsOf(form4).Command2 : controlsOf(form4).Command1)->click();
        QCoreApplication::processEvents();
        if (cycle == 99)
            afterHundred = residentMb();
    }
    QVERIFY(fixture.messages.isEmpty());
    const double last = residentMb();
    qInfo("resident memory after 100 cycles %.1f MB, after 2000 %.1f MB", afterHundred, last);
    if (kMeasureMemory)
        QVERIFY2(last - afterHundred < 4, qPrintable(QString::number(last - afterHundred)));
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
