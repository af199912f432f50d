// The built program as a screen reader meets it: over AT-SPI, on the
// accessibility bus of a D-Bus session of its own (ctest starts this test
// under dbus-run-session), in a real X server. Every step goes through the
// accessibility interfaces alone: no click, no key. Each test function starts
// the program anew.

#include "tests/e2e/Atspi.h"
#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A first start on a new, busy machine may take half a minute.
constexpr int kFirstStartMs = 60000, kScreenMs = 20000;
// AT-SPI's text boundaries and relations, as its headers number them.
constexpr uint kWordStart = 1, kSentenceStart = 3, kLineStart = 5, kLabelledBy = 2;

// Form3's fields by their labels' names, with their defaults.
const QList<std::pair<QString, QString>> kFields{
    {QStringLiteral("Parametro (q)"), QStringLiteral("10")},
    {QStringLiteral("Parametro (m)"), QStringLiteral("4")},
    {QStringLiteral("Distanza dall'origine O"), QStringLiteral("20")},
    {QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore"), QStringLiteral("45")},
    {QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore"), QStringLiteral("45")},
};

} // namespace

class AtspiTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void walkByScreenReader();
    void documentsAreTextWithACaret();
    void fieldsAnswerAtTheirEnd();
    void windowsAndDrawingsAreDescribed();
    void rejectedFieldTakesTheFocus();

private:
    // Asks again until `holds`, for at most `timeoutMs`; gives up at once if
    // the program (or the X server under it) has ended.
    bool eventually(const std::function<bool()> &holds, const QString &what, int timeoutMs = kScreenMs);
    // A screen's window, once it shows.
    std::optional<AccessibleRef> window(const QString &title);
    // The named button of the window, pressed.
    bool press(const AccessibleRef &window, const QString &button);
    // Through Form1 and Form2 (the bar moved) to Form3's window.
    std::optional<AccessibleRef> toForm3();
    // Whether an announcement with this text showed, as a notification.
    bool announced(const QString &text);

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<AtspiReader> reader;
    QProcess *program = nullptr;
    std::optional<AccessibleRef> toro;
};

void AtspiTest::init()
{
    desktop = std::make_unique<Desktop>();
    QVERIFY2(desktop->isReady(), "no X server with a window manager could be started");
    reader = std::make_unique<AtspiReader>();
    QVERIFY2(reader->isConnected(), "no accessibility bus: the test runs under dbus-run-session, with at-spi2-core");
    reader->listenForShowing();
    program = &desktop->launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});
    QVERIFY2(eventually([&] { return bool(toro = reader->application(QStringLiteral("toro"))); },
                        QStringLiteral("the program on the accessibility bus"), kFirstStartMs),
             "the program never showed on the accessibility bus");
}

void AtspiTest::cleanup()
{
    reader.reset();
    desktop.reset(); // ends the program, if a test left it running
    program = nullptr;
    toro.reset();
}

bool AtspiTest::eventually(const std::function<bool()> &holds, const QString &what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (desktop->exitedBefore(what) || clock.elapsed() > timeoutMs)
            return false;
        // Events from the bus come in while waiting.
        QTest::qWait(200);
    }
    return true;
}

std::optional<AccessibleRef> AtspiTest::window(const QString &title)
{
    std::optional<AccessibleRef> found;
    eventually([&] { return bool(found = reader->find(*toro, QStringLiteral("frame"), title)); },
               QStringLiteral("the window ") + title);
    return found;
}

bool AtspiTest::press(const AccessibleRef &window, const QString &button)
{
    const auto found = reader->find(window, QStringLiteral("push button"), button);
    return found && reader->press(*found);
}

std::optional<AccessibleRef> AtspiTest::toForm3()
{
    const auto form1 = window(QStringLiteral("Form1"));
    if (!form1 || !press(*form1, QStringLiteral("AVANTI")))
        return std::nullopt;
    const auto form2 = window(QStringLiteral("Form2"));
    if (!form2)
        return std::nullopt;
    const auto bar = reader->find(*form2, QStringLiteral("scroll bar"), QStringLiteral("Risoluzione dello schermo"));
    if (!bar || !reader->setValue(*bar, 15) || !press(*form2, QStringLiteral("OK - continua")))
        return std::nullopt;
    return window(QStringLiteral("Form3"));
}

bool AtspiTest::announced(const QString &text)
{
    return eventually(
        [&] {
            for (const AccessibleRef &object : std::as_const(reader->shown))
                if (reader->roleName(object) == QStringLiteral("notification") && reader->name(object) == text)
                    return true;
            return false;
        },
        QStringLiteral("the announcement ") + text);
}

void AtspiTest::walkByScreenReader()
{
    // Form1: a window named by its title; the document, named apart from its
    // first line, read paragraph by paragraph as lines of its text, the
    // equation picture written out; its paragraphs are no children besides.
    const auto form1 = window(QStringLiteral("Form1"));
    QVERIFY(form1);
    const auto document = reader->find(*form1, QStringLiteral("document"), QStringLiteral("Introduzione"));
    QVERIFY(document);
    QVERIFY(reader->children(*document).isEmpty());
    const QStringList lines = reader->text(*document).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"));
    QVERIFY2(lines[3].startsWith(QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5;")),
             qPrintable(lines[3]));
    QVERIFY(press(*form1, QStringLiteral("AVANTI")));

    // Form2: the bar, named, moved through its value; the calibration value follows it.
    const auto form2 = window(QStringLiteral("Form2"));
    QVERIFY(form2);
    const auto bar = reader->find(*form2, QStringLiteral("scroll bar"), QStringLiteral("Risoluzione dello schermo"));
    const auto value = reader->find(*form2, QStringLiteral("text"), QStringLiteral("Valore di calibrazione"));
    QVERIFY(bar && value);
    QCOMPARE(reader->text(*value), QStringLiteral("0,51"));
    QVERIFY(reader->setValue(*bar, 15));
    QVERIFY2(eventually([&] { return reader->text(*value) == QStringLiteral("0,81"); }, QStringLiteral("0,81")),
             qPrintable(reader->text(*value)));
    QVERIFY(press(*form2, QStringLiteral("OK - continua")));

    // Form3: each field named by its label, holding its default.
    const auto form3 = window(QStringLiteral("Form3"));
    QVERIFY(form3);
    for (const auto &[label, text] : kFields) {
        const auto field = reader->find(*form3, QStringLiteral("text"), label);
        QVERIFY2(field, qPrintable(label));
        QCOMPARE(reader->text(*field), text);
    }
    QVERIFY(press(*form3, QStringLiteral("AVANTI (attendere)")));

    // Form4: its three buttons; ESCI ends the program.
    const auto form4 = window(QStringLiteral("Form4"));
    QVERIFY(form4);
    QVERIFY(reader->find(*form4, QStringLiteral("push button"), QStringLiteral("RIPRENDI")));
    QVERIFY(reader->find(*form4, QStringLiteral("push button"), QStringLiteral("Cancella e riprendi")));
    QVERIFY(press(*form4, QStringLiteral("ESCI")));
    QVERIFY(Desktop::endsCleanly(*program, 5000));
}

void AtspiTest::documentsAreTextWithACaret()
{
    // The paragraphs as text too, a line each, with a caret to read from:
    // what a screen reader's "read all" and its line reading go through.
    const auto form1 = window(QStringLiteral("Form1"));
    QVERIFY(form1);
    const auto document = reader->find(*form1, QStringLiteral("document"));
    QVERIFY(document);
    const QStringList lines = reader->text(*document).split(QLatin1Char('\n'));
    QCOMPARE(reader->caretOffset(*document), 0);
    const auto title = reader->textAtOffset(*document, 0, kSentenceStart, 5000);
    QVERIFY(title);
    QCOMPARE(title->text, lines.first() + QLatin1Char('\n'));
    const int equations = int(lines.mid(0, 3).join(QLatin1Char('\n')).size()) + 1;
    QVERIFY(reader->setCaretOffset(*document, equations));
    QCOMPARE(reader->caretOffset(*document), equations);
    const auto line = reader->textAtOffset(*document, equations, kLineStart, 5000);
    QVERIFY(line);
    QCOMPARE(line->text, lines[3] + QLatin1Char('\n'));

    // The hints, named apart from their first line, which is their first paragraph whole.
    const auto form3 = toForm3();
    QVERIFY(form3);
    const auto hints = reader->find(*form3, QStringLiteral("document"), QStringLiteral("Suggerimenti"));
    QVERIFY(hints);
    QVERIFY(reader->text(*hints).startsWith(QStringLiteral(
        "I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla figura. Essi sono "
        "nell\u2019ordine dall\u2019alto: 45-45.\n")));
}

void AtspiTest::fieldsAnswerAtTheirEnd()
{
    const auto form3 = toForm3();
    QVERIFY(form3);
    for (const auto &[label, text] : kFields) {
        const auto field = reader->find(*form3, QStringLiteral("text"), label);
        QVERIFY2(field, qPrintable(label));
        // The word at the text's end, as a reader asks after End and
        // Ctrl+Left: Qt 6.4's own fields spin there for good.
        const auto word = reader->textAtOffset(*field, int(text.size()), kWordStart, 5000);
        QVERIFY2(word, qPrintable(label + QStringLiteral(": no answer for the word at the end")));
        QCOMPARE(word->text, text);
        // One attribute run over the whole value, so that a reader speaks all of it.
        const auto run = reader->attributeRun(*field, 0);
        QVERIFY(run);
        QCOMPARE(std::pair(run->start, run->end), std::pair(0, int(text.size())));
        const auto labels = reader->related(*field, kLabelledBy);
        QVERIFY2(!labels.isEmpty(), qPrintable(label));
        QCOMPARE(reader->name(labels.first()).simplified(), label);
    }
}

void AtspiTest::windowsAndDrawingsAreDescribed()
{
    const auto form1 = window(QStringLiteral("Form1"));
    QVERIFY(form1 && press(*form1, QStringLiteral("AVANTI")));
    // Each window is described by its red title. Form2: the bar says what it
    // does and how to go on; the circle tells the calibration value as a
    // status bar, to whoever asks, and each new value is announced.
    const auto form2 = window(QStringLiteral("Form2"));
    QVERIFY(form2);
    QCOMPARE(reader->description(*form2),
             QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"));
    const auto bar = reader->find(*form2, QStringLiteral("scroll bar"), QStringLiteral("Risoluzione dello schermo"));
    QVERIFY(bar);
    QVERIFY2(reader->description(*bar).contains(QStringLiteral("Poi Tab fino a OK - continua e Invio.")),
             qPrintable(reader->description(*bar)));
    const auto circle = reader->find(*form2, QStringLiteral("canvas"), QStringLiteral("Cerchio di prova"));
    QVERIFY(circle);
    const auto calibration = reader->find(*circle, QStringLiteral("status bar"));
    QVERIFY(calibration);
    QCOMPARE(reader->name(*calibration), QStringLiteral("Valore di calibrazione 0,51"));
    QVERIFY(reader->setValue(*bar, 15));
    QVERIFY(announced(QStringLiteral("Valore di calibrazione 0,81")));
    QCOMPARE(reader->name(*calibration), QStringLiteral("Valore di calibrazione 0,81"));
    QVERIFY(press(*form2, QStringLiteral("OK - continua")));

    // Form4: the figure, its values and colour, announced and kept as the drawing's status bar.
    const auto form3 = window(QStringLiteral("Form3"));
    QVERIFY(form3);
    QCOMPARE(reader->description(*form3), QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"));
    QVERIFY(press(*form3, QStringLiteral("AVANTI (attendere)")));
    const auto form4 = window(QStringLiteral("Form4"));
    QVERIFY(form4);
    const QString figure =
        QStringLiteral("Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. Figure disegnate: 1");
    QVERIFY(announced(figure));
    const auto drawing = reader->find(*form4, QStringLiteral("canvas"), QStringLiteral("Disegno"));
    QVERIFY(drawing);
    const auto status = reader->find(*drawing, QStringLiteral("status bar"));
    QVERIFY(status);
    QCOMPARE(reader->name(*status), figure);
}

void AtspiTest::rejectedFieldTakesTheFocus()
{
    // Once the box is closed, the field to mend has the focus and says why it
    // is red: m, which Form3 does not open with the focus on, as it does q.
    const auto form3 = toForm3();
    QVERIFY(form3);
    const auto q = reader->find(*form3, QStringLiteral("text"), QStringLiteral("Parametro (q)"));
    const auto m = reader->find(*form3, QStringLiteral("text"), QStringLiteral("Parametro (m)"));
    const auto avanti = reader->find(*form3, QStringLiteral("push button"), QStringLiteral("AVANTI (attendere)"));
    QVERIFY(q && m && avanti);
    QVERIFY(eventually([&] { return reader->isFocused(*q); }, QStringLiteral("the focus on q as Form3 opens")));
    QVERIFY(reader->setTextContents(*m, QStringLiteral("abc")));
    // The press is answered only once the modal box has closed.
    reader->pressLater(*avanti);
    std::optional<AccessibleRef> box;
    QVERIFY(eventually([&] { return bool(box = reader->find(*toro, QStringLiteral("alert message"))); },
                       QStringLiteral("the box")));
    const auto ok = reader->find(*box, QStringLiteral("push button"), QStringLiteral("OK"));
    QVERIFY(ok);
    reader->pressLater(*ok);
    QVERIFY(eventually([&] { return reader->isFocused(*m); }, QStringLiteral("the focus on m")));
    QCOMPARE(reader->text(*m), QString());
    QCOMPARE(reader->description(*m), QStringLiteral("Parametro m non è un numero"));
    QVERIFY(announced(QStringLiteral("Parametro m non è un numero. Il campo è stato svuotato")));
    // Mended, it no longer says why it was rejected.
    QVERIFY(reader->setTextContents(*m, QStringLiteral("4")));
    QVERIFY2(eventually([&] { return reader->description(*m).isEmpty(); }, QStringLiteral("no reason on m")),
             qPrintable(reader->description(*m)));
}

QTEST_GUILESS_MAIN(AtspiTest)
#include "test_atspi.moc"
