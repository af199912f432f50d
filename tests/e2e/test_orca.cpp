// The built program with Orca itself, as a blind student meets it: driven by
// keys alone (xdotool), in a real X server with a window manager, on a D-Bus
// session of its own (ctest starts this test under dbus-run-session). What
// Orca hands to speech, read from its debug log, is compared after each key
// with what the student must hear. Orca queues what it says rather than
// cutting it short, so each step waits for its words among those queued
// since the step before.

#include "tests/e2e/Desktop.h"
#include "tests/e2e/Orca.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

namespace {

// A first start on a new, busy machine may take half a minute.
constexpr int kFirstStartMs = 60000, kWordsMs = 20000;

} // namespace

class OrcaTest : public QObject
{
    Q_OBJECT
private slots:
    void studentWalksWithOrca();

private:
    // Presses the keys (xdotool's names, apart by blanks), then waits until Orca has said each
    // of `words`, whole, since the last step; in their order when `inOrder`.
    bool hears(const QString &keys, const QStringList &words, bool inOrder = false, int timeoutMs = kWordsMs);
    // Whether Orca has said these words since the last step, as hears() counts them.
    bool heard(const QStringList &words, bool inOrder) const;

    Desktop *desktop = nullptr;
    Orca *orca = nullptr;
    qsizetype m_from = 0;
};

bool OrcaTest::heard(const QStringList &words, bool inOrder) const
{
    const QStringList said = orca->spoken().mid(m_from);
    qsizetype at = 0;
    for (const QString &wanted : words) {
        const qsizetype found = said.indexOf(wanted, inOrder ? at : 0);
        if (found < 0)
            return false;
        at = found + 1;
    }
    return true;
}

bool OrcaTest::hears(const QString &keys, const QStringList &words, bool inOrder, int timeoutMs)
{
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        desktop->key(key);
    QElapsedTimer clock;
    clock.start();
    while (!heard(words, inOrder)) {
        if (desktop->exitedBefore(words.join(QLatin1Char(' '))) || clock.elapsed() > timeoutMs) {
            qWarning("after %s Orca said:\n  %s\nand not all of:\n  %s", qPrintable(keys),
                     qPrintable(orca->spoken().mid(m_from).join(QStringLiteral("\n  "))),
                     qPrintable(words.join(QStringLiteral("\n  "))));
            return false;
        }
        QThread::msleep(100);
    }
    m_from = orca->spoken().size();
    return true;
}

void OrcaTest::studentWalksWithOrca()
{
    Desktop screen;
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    Orca reader(screen);
    orca = &reader;
    QVERIFY2(reader.isReady(), "Orca did not start and speak (it refuses to while another Orca runs for this user)");
    QProcess &program = screen.launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});

    // Form1: the window, then the document, which the arrows read a line at a time.
    QVERIFY(hears({},
                  {QStringLiteral("Form1 cornice."),
                   QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO sola lettura cornice documento ROTAZIONE "
                                  "DI UNA FIGURA POSTA SU UN PIANO.")},
                  true, kFirstStartMs));
    QVERIFY(hears(QStringLiteral("Down"),
                  {QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide "
                                  "con l\u2019origine cartesiano. Vedi il capitolo sui solidi.")}));
    QVERIFY(hears(QStringLiteral("Down"), {QStringLiteral("L\u2019equazione \u00e8:")}));
    QVERIFY(hears(QStringLiteral("Up"),
                  {QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide "
                                  "con l\u2019origine cartesiano. Vedi il capitolo sui solidi.")}));
    QVERIFY(hears(QStringLiteral("Up"), {QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO")}));
    // "Read all" (keypad plus) reads the whole document, the equations
    // written out, a sentence at a time.
    QVERIFY(hears(QStringLiteral("KP_Add"),
                  {QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"),
                   QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide "
                                  "con l\u2019origine cartesiano."),
                   QStringLiteral("Vedi il capitolo sui solidi."), QStringLiteral("L\u2019equazione \u00e8:"),
                   QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5; OA cos \u03b12 = y = (q cos "
                                  "\u03b1 + OC) sin \u03b5; OA cos \u03b13 = z = yE = m sin \u03b1"),
                   QStringLiteral("Dove OC \u00e8 la distanza del centro ellisse dall\u2019 Origine cartesiano."),
                   QStringLiteral("Per OC = 0 si avr\u00e0 un ellissoide ellittico, in quanto la figura ruoter\u00e0 "
                                  "sul proprio asse.")},
                  true));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("AVANTI pulsante.")}));

    // Form2: its title as the window opens; each step of the bar tells the calibration value.
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("Form2 cornice."),
                   QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO."),
                   QStringLiteral("Risoluzione dello schermo barra di scorrimento 1.")},
                  true));
    QVERIFY(hears(QStringLiteral("Right"), {QStringLiteral("notifica Valore di calibrazione 0,55.")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Valore di calibrazione testo."), QStringLiteral("0,55 selezionato.")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("OK - continua pulsante.")}));

    // Form3: its title, then each field by its label with its whole value.
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("Form3 cornice."), QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI."),
                   QStringLiteral("Parametro (q) testo."), QStringLiteral("10.")},
                  true));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Parametro (m) testo."), QStringLiteral("4 selezionato.")}));
    // Reviewed, the field's line holds its label, then its value.
    QVERIFY(hears(QStringLiteral("KP_8"), {QStringLiteral("Parametro (m) 4")}));
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("Distanza dall'origine O testo."), QStringLiteral("20 selezionato.")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("AVANTI (attendere) pulsante.")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("ESCI pulsante.")}));
    // Into the frame: its caption, then the field.
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Valori PROSPETTICI solo ASSONOMETRICI pannello."),
                                          QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore testo."),
                                          QStringLiteral("45 selezionato.")},
                  true));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore testo."),
                                          QStringLiteral("45 selezionato.")}));
    // A word at a time from the end: the program answers, and the word is said.
    QVERIFY(hears(QStringLiteral("End"), {QStringLiteral("Testo non selezionato.")}));
    // Ctrl held until Orca has read the word, as a hand holds it: Orca takes
    // the key for word navigation only while Ctrl is down.
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("key"),
                                           QStringLiteral("Left")});
    const bool word = hears({}, {QStringLiteral("45")});
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl")});
    QVERIFY(word);
    // The hints, named by their first sentence.
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla figura. "
                                  "sola lettura cornice documento I valori PROSPETTICI ASSONOMETRICI sono quelli che "
                                  "danno movimento alla figura. Essi sono nell\u2019ordine dall\u2019alto: 45-45.")}));

    // A rejected number: the box, then the field to mend, named, telling why.
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Parametro (q) testo.")}));
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("abc"));
    QVERIFY(hears(QStringLiteral("Tab Tab Tab"), {QStringLiteral("AVANTI (attendere) pulsante.")}));
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("allerta Toro ellittico."), QStringLiteral("Parametro q non è un numero."),
                   QStringLiteral("OK pulsante.")},
                  true));
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("Form3 cornice."), QStringLiteral("Parametro (q) testo."),
                   QStringLiteral("Parametro q non è un numero.")},
                  true));

    // Form4: the figure described as it is drawn; the copy confirmed; ESCI ends the program.
    screen.type(QStringLiteral("10"));
    QVERIFY(hears(QStringLiteral("Tab Tab Tab"), {QStringLiteral("AVANTI (attendere) pulsante.")}));
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("notifica Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. "
                                  "Figure disegnate: 1."),
                   QStringLiteral("Form4 cornice."), QStringLiteral("ESCI pulsante.")}));
    QVERIFY(hears(QStringLiteral("ctrl+c"), {QStringLiteral("notifica Immagine copiata negli appunti.")}));
    screen.key(QStringLiteral("Return"));
    QVERIFY(Desktop::endsCleanly(program, 10000));
}

QTEST_GUILESS_MAIN(OrcaTest)
#include "test_orca.moc"
