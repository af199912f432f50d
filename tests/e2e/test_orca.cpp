// The built program with Orca itself, as a blind student meets it: driven by
// keys alone (xdotool), in a real X server with a window manager, on a D-Bus
// session of its own (ctest starts this test under dbus-run-session). What
// Orca hands to speech, read from its debug log, is compared after each key
// with what the student must hear. Orca queues what it says rather than
// cutting it short, so each step waits for its words among those queued
// since the step before.
//
// What a student must hear, not how one version of Orca groups and stops it:
// the utterances are run together and compared word by word, each word
// without the punctuation after it (Orca 48 drops a sentence's full stop
// that Orca 43 says, and joins in one utterance what Orca 43 says in two).

#include "tests/e2e/Desktop.h"
#include "tests/e2e/Orca.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// A first start on a new, busy machine may take half a minute.
constexpr int kFirstStartMs = 60000, kWordsMs = 20000;

// A text as the words a student hears: apart at blanks, each without the
// punctuation that ends it.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    for (QString word : text.split(blanks, Qt::SkipEmptyParts)) {
        while (!word.isEmpty() && QStringLiteral(".,;:!?").contains(word.back()))
            word.chop(1);
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// Whether a heard word is the one wanted. With at-spi2-core 2.56 a push
// button's role is "button" even in Italian (the role was renamed there and
// its Italian name is missing); either word is taken, for that role alone.
bool sameWord(const QString &heard, const QString &wanted)
{
    return heard == wanted || (wanted == QLatin1String("pulsante") && heard == QLatin1String("button"));
}

// A text field's role, which Orca 48 leaves out when it says the field again
// for another event that came with the focus (its name given as it was
// built, its selection): the field's label and value are said all the same.
bool mayGoUnsaid(const QString &wanted)
{
    return wanted == QLatin1String("testo");
}

// Where the phrase's words follow one another in `said`, from `from` on: the
// index just after its last word, or -1.
qsizetype findPhrase(const QStringList &said, const QString &phrase, qsizetype from)
{
    const QStringList words = wordsOf(phrase);
    for (qsizetype start = from; start < said.size(); ++start) {
        qsizetype at = start;
        bool whole = true;
        for (const QString &wanted : words) {
            if (at < said.size() && sameWord(said[at], wanted))
                ++at;
            else if (!mayGoUnsaid(wanted) || at == start) {
                whole = false;
                break;
            }
        }
        if (whole)
            return at;
    }
    return -1;
}

} // namespace

class OrcaTest : public QObject
{
    Q_OBJECT
private slots:
    void studentWalksWithOrca();

private:
    using Step = void (OrcaTest::*)();

    // The steps, each starting where the one before left the program.
    void form1NamesItsDocumentAndSaysItsTitleOnce();
    void form1ReadsLinesAndWords();
    void form1ReviewsEachLineOnce();
    void form1ReadsAll();
    void form2SaysHowToCalibrate();
    void form3ReadsEachFieldByItsLabel();
    void form3ReadsTheLastWordOfAField();
    void form3ReadsTheHints();
    void form3SaysWhyANumberIsRejected();
    void form3ForgetsTheReasonOnceMended();
    void form4AnnouncesTheFigure();
    void form4SaysTheFigureAgainOnRequest();
    void form4SaysEachFigureAndOneOutsideTheArea();
    void form4CopiesAndEsciEnds();

    // Presses the keys (xdotool's names, apart by blanks), then waits until
    // Orca has said, since the last step, each phrase of `inOrder` in that
    // order and each of `anywhere`; the step's words are then m_heard.
    bool hears(const QString &keys, const QStringList &inOrder, const QStringList &anywhere = {},
               int timeoutMs = kWordsMs);
    // The same with Ctrl held down, as a hand holds it until Orca has read
    // the word: Orca takes the key for word navigation only while Ctrl is down.
    bool hearsHoldingCtrl(const QString &key, const QString &phrase);
    // Whether Orca has said all these since the last step, as hears() counts them.
    bool heard(const QStringList &inOrder, const QStringList &anywhere) const;
    // What Orca has said since the last step, as words.
    QStringList saidSinceLastStep() const;
    // How many times the last step's words hold the phrase.
    int timesHeard(const QString &phrase) const;
    // Orca's read-status-bar command (Orca+keypad Enter, twice).
    void readStatusBar();

    Desktop *desktop = nullptr;
    Orca *orca = nullptr;
    QProcess *program = nullptr;
    qsizetype m_from = 0;
    QStringList m_heard;
};

QStringList OrcaTest::saidSinceLastStep() const
{
    return wordsOf(orca->spoken().mid(m_from).join(QLatin1Char(' ')));
}

bool OrcaTest::heard(const QStringList &inOrder, const QStringList &anywhere) const
{
    const QStringList said = saidSinceLastStep();
    qsizetype at = 0;
    for (const QString &phrase : inOrder)
        if ((at = findPhrase(said, phrase, at)) < 0)
            return false;
    return std::all_of(anywhere.begin(), anywhere.end(),
                       [&](const QString &phrase) { return findPhrase(said, phrase, 0) >= 0; });
}

bool OrcaTest::hears(const QString &keys, const QStringList &inOrder, const QStringList &anywhere, int timeoutMs)
{
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        desktop->key(key);
    QElapsedTimer clock;
    clock.start();
    while (!heard(inOrder, anywhere)) {
        if (desktop->exitedBefore((inOrder + anywhere).join(QLatin1Char(' '))) || clock.elapsed() > timeoutMs) {
            qWarning("after %s Orca said:\n  %s\nand not all of, in order:\n  %s\nand anywhere:\n  %s",
                     qPrintable(keys), qPrintable(orca->spoken().mid(m_from).join(QStringLiteral("\n  "))),
                     qPrintable(inOrder.join(QStringLiteral("\n  "))), qPrintable(anywhere.join(QStringLiteral("\n  "))));
            return false;
        }
        QThread::msleep(100);
    }
    m_heard = saidSinceLastStep();
    m_from = orca->spoken().size();
    return true;
}

bool OrcaTest::hearsHoldingCtrl(const QString &key, const QString &phrase)
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("key"), key});
    const bool said = hears({}, {phrase});
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl")});
    return said;
}

int OrcaTest::timesHeard(const QString &phrase) const
{
    int times = 0;
    for (qsizetype at = findPhrase(m_heard, phrase, 0); at >= 0; at = findPhrase(m_heard, phrase, at))
        ++times;
    return times;
}

void OrcaTest::readStatusBar()
{
    // In one call, so that Orca takes the two presses for a double one. Orca
    // counts keypad Enter as Return: pressed within half a second of Return,
    // its first press would count as the second, and its second, a third
    // that no command takes, would press the focused button; the steps press
    // another key first. The presses come 150 ms apart, as a person's double
    // press does: a busy X server gave two presses sent at once one time,
    // and Orca let the second through to the program as the first one's
    // duplicate, pressing the focused button.
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                                             QStringLiteral("KP_Insert+KP_Enter"), QStringLiteral("KP_Insert+KP_Enter")});
}

void OrcaTest::studentWalksWithOrca()
{
    Desktop screen;
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    Orca reader(screen);
    orca = &reader;
    QVERIFY2(reader.isReady(), "Orca did not start and speak (it refuses to while another Orca runs for this user)");
    program = &screen.launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});
    for (Step step :
         {&OrcaTest::form1NamesItsDocumentAndSaysItsTitleOnce, &OrcaTest::form1ReadsLinesAndWords,
          &OrcaTest::form1ReviewsEachLineOnce, &OrcaTest::form1ReadsAll, &OrcaTest::form2SaysHowToCalibrate,
          &OrcaTest::form3ReadsEachFieldByItsLabel, &OrcaTest::form3ReadsTheLastWordOfAField,
          &OrcaTest::form3ReadsTheHints, &OrcaTest::form3SaysWhyANumberIsRejected,
          &OrcaTest::form3ForgetsTheReasonOnceMended, &OrcaTest::form4AnnouncesTheFigure,
          &OrcaTest::form4SaysTheFigureAgainOnRequest, &OrcaTest::form4SaysEachFigureAndOneOutsideTheArea,
          &OrcaTest::form4CopiesAndEsciEnds}) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

// Form1: the window, then the document, named apart from its first line, which
// is the title: the title is said once.
void OrcaTest::form1NamesItsDocumentAndSaysItsTitleOnce()
{
    QVERIFY(hears({},
                  {QStringLiteral("Form1 cornice"),
                   QStringLiteral("Introduzione sola lettura cornice documento ROTAZIONE DI UNA FIGURA POSTA SU UN "
                                  "PIANO")},
                  {}, kFirstStartMs));
    QCOMPARE(timesHeard(QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO")), 1);
}

// The arrows read a line at a time; Ctrl with them a word at a time, the word passed.
void OrcaTest::form1ReadsLinesAndWords()
{
    const QString second = QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro "
                                          "coincide con l\u2019origine cartesiano. Vedi il capitolo sui solidi.");
    QVERIFY(hears(QStringLiteral("Down"), {second}));
    QVERIFY(hears(QStringLiteral("Down"), {QStringLiteral("L\u2019equazione \u00e8:")}));
    QVERIFY(hears(QStringLiteral("Up"), {second}));
    QVERIFY(hears(QStringLiteral("Up"), {QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO")}));
    QVERIFY(hearsHoldingCtrl(QStringLiteral("Right"), QStringLiteral("ROTAZIONE")));
    QVERIFY(hearsHoldingCtrl(QStringLiteral("Right"), QStringLiteral("DI")));
    QVERIFY(hearsHoldingCtrl(QStringLiteral("Left"), QStringLiteral("DI")));
    QVERIFY(hearsHoldingCtrl(QStringLiteral("Left"), QStringLiteral("ROTAZIONE")));
}

// Flat review from the caret (keypad 8 for the line, 9 for the next, with
// NumLock off as a student's keypad is) reads each line of the document
// once: the next line is the next paragraph, not the same one again.
void OrcaTest::form1ReviewsEachLineOnce()
{
    QVERIFY(hears(QStringLiteral("KP_Up"), {QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO")}));
    QVERIFY(hears(QStringLiteral("KP_Prior"),
                  {QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide "
                                  "con l\u2019origine cartesiano. Vedi il capitolo sui solidi.")}));
    QVERIFY(hears(QStringLiteral("KP_Prior"), {QStringLiteral("L\u2019equazione \u00e8:")}));
}

// "Read all" (keypad plus) reads the whole document, the equations written
// out, a sentence at a time; Tab then reaches AVANTI.
void OrcaTest::form1ReadsAll()
{
    QVERIFY(hears(QStringLiteral("KP_Add"),
                  {QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"),
                   QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide "
                                  "con l\u2019origine cartesiano."),
                   QStringLiteral("Vedi il capitolo sui solidi."), QStringLiteral("L\u2019equazione \u00e8:"),
                   QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5; OA cos \u03b12 = y = (q cos "
                                  "\u03b1 + OC) sin \u03b5; OA cos \u03b13 = z = yE = m sin \u03b1"),
                   QStringLiteral("Dove OC \u00e8 la distanza del centro ellisse dall\u2019 Origine cartesiano."),
                   QStringLiteral("Per OC = 0 si avr\u00e0 un ellissoide ellittico, in quanto la figura ruoter\u00e0 "
                                  "sul proprio asse.")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("AVANTI pulsante")}));
}

// Form2: its title as the window opens, and the bar; the bar says what it
// does, how to go on, and where the circle is round on this display (the X
// server's pixels are square: there Incr is the area's height over its width),
// when it takes the focus and whenever where-am-I (keypad Enter) asks. Orca 48
// may say the bar without its description as the window opens, when it has
// taken the bar for the focus while presenting the key that opened the window;
// where-am-I always says it. Each step tells the calibration value.
void OrcaTest::form2SaysHowToCalibrate()
{
    desktop->key(QStringLiteral("Return"));
    const QRect area = desktop->geometry(desktop->window(QStringLiteral("Form2")));
    QVERIFY(!area.isEmpty());
    const int round = std::clamp(int(std::lround((double(area.height()) / area.width() - 0.51) / 0.02)), 1, 30);
    const QString value = QString::number(round * 0.02 + 0.51, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    QVERIFY(hears({}, {QStringLiteral("Form2 cornice"),
                       QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"),
                       QStringLiteral("Risoluzione dello schermo barra di scorrimento 1")}));
    QVERIFY(hears(QStringLiteral("KP_Enter"),
                  {QStringLiteral("Risoluzione dello schermo barra di scorrimento 1"),
                   QStringLiteral("Imposta la proporzione tra altezza e larghezza dei disegni: ogni passo con le "
                                  "frecce cambia il valore di calibrazione e ridisegna il cerchio rosso, finché "
                                  "appare rotondo. Poi Tab fino a OK - continua e Invio."),
                   QStringLiteral("Su questo schermo il cerchio è più rotondo alla posizione %1, valore %2.")
                       .arg(round)
                       .arg(value)}));
    QVERIFY(hears(QStringLiteral("Right"), {QStringLiteral("notifica Valore di calibrazione 0,55")}));
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("Valore di calibrazione testo"), QStringLiteral("0,55 selezionato")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("OK - continua pulsante")}));
}

// Form3: its title, then each field by its label with its whole value; the
// frame's caption on entering it; reviewed, a field's line holds its label.
// As the window opens Orca 48 may say the first field again, without its
// role, for the name its field was given as it was built: its label and value
// are what must be heard there.
void OrcaTest::form3ReadsEachFieldByItsLabel()
{
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("Form3 cornice"), QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"),
                   QStringLiteral("Parametro (q)"), QStringLiteral("10")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Parametro (m) testo"), QStringLiteral("4 selezionato")}));
    QVERIFY(hears(QStringLiteral("KP_Up"), {QStringLiteral("Parametro (m) 4")}));
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("Distanza dall'origine O testo"), QStringLiteral("20 selezionato")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("AVANTI (attendere) pulsante")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("ESCI pulsante")}));
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("Valori PROSPETTICI solo ASSONOMETRICI pannello"),
                   QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore testo"),
                   QStringLiteral("45 selezionato")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore testo"),
                                          QStringLiteral("45 selezionato")}));
}

// A word at a time from the end: the program answers, and the word is said.
void OrcaTest::form3ReadsTheLastWordOfAField()
{
    desktop->key(QStringLiteral("End"));
    QVERIFY(hearsHoldingCtrl(QStringLiteral("Left"), QStringLiteral("45")));
}

// The hints, named apart from their first line.
void OrcaTest::form3ReadsTheHints()
{
    QVERIFY(hears(QStringLiteral("Tab"),
                  {QStringLiteral("Suggerimenti sola lettura cornice documento I valori PROSPETTICI ASSONOMETRICI "
                                  "sono quelli che danno movimento alla figura. Essi sono nell\u2019ordine "
                                  "dall\u2019alto: 45-45.")}));
}

// A rejected number: the box, then, back on Form3, the field to mend, and the
// reason with what became of the field, said at once.
void OrcaTest::form3SaysWhyANumberIsRejected()
{
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Parametro (q) testo")}));
    desktop->key(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("abc"));
    QVERIFY(hears(QStringLiteral("Tab Tab Tab"), {QStringLiteral("AVANTI (attendere) pulsante")}));
    QVERIFY(hears(QStringLiteral("Return"),
                  {QStringLiteral("allerta Toro ellittico"), QStringLiteral("Parametro q non è un numero"),
                   QStringLiteral("OK pulsante")}));
    QVERIFY(hears(QStringLiteral("Return"), {QStringLiteral("Form3"), QStringLiteral("Parametro (q) testo")},
                  {QStringLiteral("notifica Parametro q non è un numero. Il campo è stato svuotato")}));
}

// Once a number is written in it, the field no longer says why it was
// rejected: reached again once Orca has let go of what it read of the field
// as the box closed, as a student who pauses after typing reaches it.
void OrcaTest::form3ForgetsTheReasonOnceMended()
{
    desktop->type(QStringLiteral("10"));
    QVERIFY(orca->letsGoOfWhatItRead(10000));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Parametro (m) testo")}));
    QVERIFY(hears(QStringLiteral("shift+Tab"), {QStringLiteral("Parametro (q) testo"), QStringLiteral("10 selezionato")}));
    QCOMPARE(timesHeard(QStringLiteral("non è un numero")), 0);
}

// Form4: the figure described as it is drawn.
void OrcaTest::form4AnnouncesTheFigure()
{
    QVERIFY(hears(QStringLiteral("Tab Tab Tab"), {QStringLiteral("AVANTI (attendere) pulsante")}));
    QVERIFY(hears(QStringLiteral("Return"), {QStringLiteral("Form4 cornice"), QStringLiteral("ESCI pulsante")},
                  {QStringLiteral("notifica Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. "
                                  "Figure disegnate: 1")}));
}

// A key cuts the announcement short; Orca's read-status-bar command says the
// figure again, wherever the focus is, and so does flat review, whose first
// line (Orca+keypad 7) is the drawing's.
void OrcaTest::form4SaysTheFigureAgainOnRequest()
{
    const QString figure =
        QStringLiteral("Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. Figure disegnate: 1");
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("Cancella e riprendi pulsante")}));
    readStatusBar();
    QVERIFY(hears({}, {figure}));
    QVERIFY(hears(QStringLiteral("KP_Insert+KP_Home"), {figure}));
}

// RIPRENDI, and a q so large that the next figure lies wholly outside the
// drawing: its announcement says so, and the drawing then tells each figure.
void OrcaTest::form4SaysEachFigureAndOneOutsideTheArea()
{
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("RIPRENDI pulsante")}));
    QVERIFY(hears(QStringLiteral("Return"), {QStringLiteral("Form3"), QStringLiteral("AVANTI (attendere) pulsante")}));
    QVERIFY(hears(QStringLiteral("shift+Tab shift+Tab shift+Tab"),
                  {QStringLiteral("Parametro (q) testo"), QStringLiteral("10 selezionato")}));
    desktop->type(QStringLiteral("1E300"));
    QVERIFY(hears(QStringLiteral("Tab Tab Tab"), {QStringLiteral("AVANTI (attendere) pulsante")}));
    const QString outside = QStringLiteral("Toro ellittico in verde: q 1E+300, m 4, p 20, alfa 45 gradi, beta 45 "
                                           "gradi, tutta fuori dall'area del disegno");
    QVERIFY(hears(QStringLiteral("Return"), {QStringLiteral("Form4")},
                  {QStringLiteral("notifica ") + outside + QStringLiteral(". Figure disegnate: 2")}));
    QVERIFY(hears(QStringLiteral("Tab"), {QStringLiteral("ESCI pulsante")}));
    readStatusBar();
    QVERIFY(hears({}, {QStringLiteral("Figure disegnate: 2, ciascuna sopra la precedente"),
                       QStringLiteral("Figura 1: Toro ellittico in blu: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi"),
                       QStringLiteral("Figura 2: ") + outside}));
}

// The copy confirmed; ESCI, which has the focus, ends the program.
void OrcaTest::form4CopiesAndEsciEnds()
{
    QVERIFY(hears(QStringLiteral("ctrl+c"), {QStringLiteral("notifica Immagine copiata negli appunti")}));
    desktop->key(QStringLiteral("Return"));
    QVERIFY(Desktop::endsCleanly(*program, 10000));
}

QTEST_GUILESS_MAIN(OrcaTest)
#include "test_orca.moc"
