// The built program as a screen reader meets it: over AT-SPI, on the
// accessibility bus of a D-Bus session of its own (ctest starts this test
// under dbus-run-session), in a real X server. Every step goes through the
// accessibility interfaces alone: no click, no key.

#include "tests/e2e/Atspi.h"
#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

// A first start on a new, busy machine may take half a minute.
constexpr int kFirstStartMs = 60000, kScreenMs = 20000;

} // namespace

class AtspiTest : public QObject
{
    Q_OBJECT
private slots:
    void walkByScreenReader();

private:
    // Asks again until `holds`, for at most `timeoutMs`; gives up at once if
    // the program (or the X server under it) has ended.
    bool eventually(const std::function<bool()> &holds, const QString &what, int timeoutMs = kScreenMs);
    Desktop *desktop = nullptr;
};

bool AtspiTest::eventually(const std::function<bool()> &holds, const QString &what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (desktop->exitedBefore(what) || clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(200);
    }
    return true;
}

void AtspiTest::walkByScreenReader()
{
    Desktop screen;
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    AtspiReader reader;
    QVERIFY2(reader.isConnected(), "no accessibility bus: the test runs under dbus-run-session, with at-spi2-core");
    QProcess &program = screen.launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});
    std::optional<AccessibleRef> toro;
    QVERIFY2(eventually([&] { return bool(toro = reader.application(QStringLiteral("toro"))); },
                        QStringLiteral("the program on the accessibility bus"), kFirstStartMs),
             "the program never showed on the accessibility bus");
    // A screen's window, once it shows.
    const auto window = [&](const QString &title) {
        std::optional<AccessibleRef> found;
        eventually([&] { return bool(found = reader.find(*toro, QStringLiteral("frame"), title)); },
                   QStringLiteral("the window ") + title);
        return found;
    };

    // Form1: a window named by its title, the document read paragraph by
    // paragraph, the equation picture named by the equations written out.
    const auto form1 = window(QStringLiteral("Form1"));
    QVERIFY(form1);
    const auto document = reader.find(*form1, QStringLiteral("document"));
    QVERIFY(document);
    QStringList roles, names;
    for (const AccessibleRef &paragraph : reader.children(*document)) {
        roles << reader.roleName(paragraph);
        names << reader.name(paragraph);
    }
    QCOMPARE(roles, (QStringList{QStringLiteral("label"), QStringLiteral("label"), QStringLiteral("label"),
                                 QStringLiteral("graphic"), QStringLiteral("label"), QStringLiteral("label")}));
    QCOMPARE(names.first(), QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"));
    QVERIFY2(names[3].startsWith(QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5;")),
             qPrintable(names[3]));
    const auto avanti1 = reader.find(*form1, QStringLiteral("push button"), QStringLiteral("AVANTI"));
    QVERIFY(avanti1 && reader.press(*avanti1));

    // Form2: the bar, named, moved through its value; the calibration value follows it.
    const auto form2 = window(QStringLiteral("Form2"));
    QVERIFY(form2);
    const auto bar = reader.find(*form2, QStringLiteral("scroll bar"), QStringLiteral("Risoluzione dello schermo"));
    const auto value = reader.find(*form2, QStringLiteral("text"), QStringLiteral("Valore di calibrazione"));
    QVERIFY(bar && value);
    QCOMPARE(reader.text(*value), QStringLiteral("0,51"));
    QVERIFY(reader.setValue(*bar, 15));
    QVERIFY2(eventually([&] { return reader.text(*value) == QStringLiteral("0,81"); }, QStringLiteral("0,81")),
             qPrintable(reader.text(*value)));
    const auto ok = reader.find(*form2, QStringLiteral("push button"), QStringLiteral("OK - continua"));
    QVERIFY(ok && reader.press(*ok));

    // Form3: each field named by its label, holding its default.
    const auto form3 = window(QStringLiteral("Form3"));
    QVERIFY(form3);
    const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("Parametro (q)"), QStringLiteral("10")},
        {QStringLiteral("Parametro (m)"), QStringLiteral("4")},
        {QStringLiteral("Distanza dall'origine O"), QStringLiteral("20")},
        {QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore"), QStringLiteral("45")},
        {QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore"), QStringLiteral("45")},
    };
    for (const auto &[label, text] : fields) {
        const auto field = reader.find(*form3, QStringLiteral("text"), label);
        QVERIFY2(field, qPrintable(label));
        QCOMPARE(reader.text(*field), text);
    }
    const auto avanti3 = reader.find(*form3, QStringLiteral("push button"), QStringLiteral("AVANTI (attendere)"));
    QVERIFY(avanti3 && reader.press(*avanti3));

    // Form4: its three buttons; ESCI ends the program.
    const auto form4 = window(QStringLiteral("Form4"));
    QVERIFY(form4);
    QVERIFY(reader.find(*form4, QStringLiteral("push button"), QStringLiteral("RIPRENDI")));
    QVERIFY(reader.find(*form4, QStringLiteral("push button"), QStringLiteral("Cancella e riprendi")));
    const auto esci = reader.find(*form4, QStringLiteral("push button"), QStringLiteral("ESCI"));
    QVERIFY(esci && reader.press(*esci));
    QVERIFY(Desktop::endsCleanly(program, 5000));
}

QTEST_GUILESS_MAIN(AtspiTest)
#include "test_atspi.moc"
