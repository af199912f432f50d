// A class's worth of use: thousands of figures, with and without clearing.
// Nothing may grow, and the colour counter must follow its cycle the whole way.

#include "app/CaptionButton.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "tests/support/ProgramFixture.h"

#include <QFile>
#include "app/KeyScrollBar.h"
#include <QTest>

#include <unistd.h>

#include <memory>

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// AddressSanitizer holds freed memory back on purpose; resident size says nothing there,
// and its leak check at exit takes the place of this measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setupTestAppearance(); }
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
    ProgramFixture fixture;
    auto &form2 = static_cast<Form2 &>(fixture.show(ScreenId::Form2));
    form2.HScroll1->setValue(15);
    auto &form3 = static_cast<Form3 &>(fixture.show(ScreenId::Form3));
    auto &form4 = static_cast<Form4 &>(screenOf(ScreenId::Form4));

    double afterHundred = 0;
    for (int cycle = 0; cycle < 2000; ++cycle) {
        form3.Command2->click();
        if (cycle == 0)
            QVERIFY(QTest::qWaitForWindowExposed(&form4));
        QCoreApplication::processEvents();
        QCOMPARE(int(form3.Miocolor), cycle % 7 + 1);
        (clearing ? form4.Command2 : form4.Command1)->click();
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
