/*
 * Checks the two guidance texts, the intro and the hints, on three levels: as a DocumentLayout
 * computed from the document alone, as pixels grabbed from the OLE1 view on Form1 or Form3, and as
 * the text and caret that assistive technology gets from that view. Layout coordinates are twips,
 * 15 to a pixel, so the pixel tests divide by 15 to look where the layout says. linesOf() picks a
 * paragraph's lines by an index from 0, while the table of line endings counts paragraphs from 1.
 */
#include "app/intro/Form1.h"
#include "app/shell/controls/DesignFont.h"
#include "docs/DocumentView.h"
#include "app/access/TextPieces.h"
#include "parameters/Form3.h"
#include "tests/support/Inside.h"
#include "tests/support/ProgramFixture.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <limits>

class DocsTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void fontsAskForAFamilyTheSystemHas_data();
    void fontsAskForAFamilyTheSystemHas();
    void linesOfEachParagraph_data();
    void linesOfEachParagraph();
    void blankLinesTakeTheirMarksHeight();
    void exactlyFullLine();
    void hintFitsItsArea();
    void equationStandsInItsPlace();
    void apostrophesAreTypographic();
    void redWordsShowAsRedCapitals();
    void hintBorderShowsOnAllFourSides();
    void braceIsDrawnWhereTheLayoutPutsIt();
    void screenReaderReadsParagraphByParagraph_data();
    void screenReaderReadsParagraphByParagraph();
    void textPieces_data();
    void textPieces();
    void documentIsTextWithAReadingCaret_data();
    void documentIsTextWithAReadingCaret();
    void ctrlArrowsMoveAWordAtATime_data();
    void ctrlArrowsMoveAWordAtATime();

private:
    std::vector<DocumentLayout::Line> linesOf(const DocumentLayout &layout, int paragraph) const;
};

// Copies the lines of one paragraph, counted from 0, in layout order. The result is empty for an
// index that has no lines, so callers that take [0] rely on the paragraph having one; blank
// paragraphs have a line too.
std::vector<DocumentLayout::Line> DocsTest::linesOf(const DocumentLayout &layout, int paragraph) const
{
    std::vector<DocumentLayout::Line> found;
    for (const auto &line : layout.lines())
        if (line.paragraph == paragraph)
            found.push_back(line);
    return found;
}

void DocsTest::fontsAskForAFamilyTheSystemHas_data()
{
    // Each design face, through the family standing for it here: the one the
    // font gets is the one it asks for, so Qt substitutes nothing.
    QTest::addColumn<QFont>("font");
    QTest::newRow("controls, MS Sans Serif") << designFont(8);
    QTest::newRow("documents, Courier New") << documentFont(QStringLiteral("Courier New"), 12);
    QTest::newRow("equations, Times New Roman") << documentFont(QStringLiteral("Times New Roman"), 7);
}

void DocsTest::fontsAskForAFamilyTheSystemHas()
{
    QFETCH(QFont, font);
    QVERIFY2(QFontDatabase::hasFamily(font.family()), qPrintable(font.family() + QStringLiteral(" is not installed")));
    // QFont holds the family asked for and QFontInfo the one actually matched, so a difference
    // here means a substitution. The line widths and breaks tested below depend on the real font.
    QCOMPARE(QFontInfo(font).family(), font.family());
}

void DocsTest::linesOfEachParagraph_data()
{
    QTest::addColumn<bool>("intro");
    QTest::addColumn<int>("paragraph"); // counted from 1
    QTest::addColumn<QStringList>("endings");
    // One ending per expected line, so the length of the list is also the number of lines the
    // paragraph must break into.
    QTest::newRow("intro 131 spaces") << true << 1 << QStringList{" "};
    QTest::newRow("intro title") << true << 2 << QStringList{"PIANO"};
    // The blank at which a line breaks stays at that line's end, so "centro " is expected with it.
    QTest::newRow("intro 4 after centro") << true << 4 << QStringList{"centro ", "solidi."};
    QTest::newRow("intro 8 after figura") << true << 8 << QStringList{"figura ", "asse."};
    QTest::newRow("intro lone tab") << true << 12 << QStringList{"\t"};
    QTest::newRow("hint 1 after alla") << false << 1 << QStringList{"alla ", "45-45."};
    // The blank in front pins the whole word: "a " alone would also match any line whose last word
    // ends in a, such as "alla ".
    QTest::newRow("hint 2 after a") << false << 2 << QStringList{" a ", "altri."};
    QTest::newRow("hint 3 one line") << false << 3 << QStringList{"20. "};
    QTest::newRow("hint 4 after dando") << false << 4 << QStringList{"dando ", "ellissoide."};
    QTest::newRow("hint 5 one line") << false << 5 << QStringList{"altezza "};
}

void DocsTest::linesOfEachParagraph()
{
    QFETCH(bool, intro);
    QFETCH(int, paragraph);
    QFETCH(QStringList, endings);
    const DocumentLayout layout(intro ? introDocument() : hintDocument());
    // The rows count paragraphs from 1 and linesOf() from 0: row "intro 4" looks at index 3.
    const auto lines = linesOf(layout, paragraph - 1);
    // Must come before the loop: QCOMPARE leaves the function on failure, so endings[i] stays
    // within the list.
    QCOMPARE(int(lines.size()), int(endings.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].text.endsWith(endings[int(i)]), qPrintable(lines[i].text));
}

void DocsTest::blankLinesTakeTheirMarksHeight()
{
    const DocumentLayout layout(introDocument());
    // Indexes from 0 here: 1 is the title, 2 the blank line after it, 4 a paragraph in body type.
    const double title = linesOf(layout, 1)[0].rect.height();
    const double afterTitle = linesOf(layout, 2)[0].rect.height();
    const double body = linesOf(layout, 4)[0].rect.height();
    QCOMPARE(afterTitle, title);
    // The blank line must have the title's height and not the body's: 1.4 * 271.9 is about 381
    // twips.
    QVERIFY(afterTitle > body * 1.4);
    // Guards against heights rounded to pixels: 271.9 twips are 18.13 pixels, and 18 whole pixels
    // would give 270, outside the tolerance.
    QVERIFY(std::abs(body - 271.9) < 0.5); // 13.6 pt, unrounded
    for (int empty : {8, 9, 10})
        QCOMPARE(linesOf(layout, empty)[0].rect.height(), body);
    // Index 11 is the paragraph with the lone tab; its line starts at the left edge although the
    // tab takes up room. Index 3 starts 601 twips in.
    QCOMPARE(linesOf(layout, 11)[0].rect.left(), 0.0);
    QCOMPARE(linesOf(layout, 3)[0].rect.left(), 601.0);
}

void DocsTest::exactlyFullLine()
{
    const DocumentLayout layout(introDocument());
    const auto lines = linesOf(layout, 6);
    QCOMPARE(int(lines.size()), 1);
    QCOMPARE(lines[0].text.size(), 66);
    // At 12 pt, 240 twips, a cell is 0.6001 * 240 = 144.02 twips. 66 of them come to 9505.6 where
    // 66 * 144 is 9504, and the tolerance of 2 covers that gap.
    QVERIFY(std::abs(lines[0].rect.width() - 66 * 144.0) < 2); // Liberation Mono's cell is 0.6001 em
    // Shows that the line really is full: a 67th character would need 9648 twips, more than the
    // column has left after the indent of 601.
    QVERIFY(67 * 144 > introDocument().columnWidth - 601);
}

void DocsTest::hintFitsItsArea()
{
    auto &form3 = fixture.show<Form3>();
    const DocumentLayout &layout = controlsOf(form3).OLE1->layout();
    // The sum of the hint rows in linesOfEachParagraph_data(): 2 + 2 + 1 + 2 + 1.
    QCOMPARE(int(layout.lines().size()), 8);
    // The text starts inside the border, and its glyphs end inside the area.
    const double frame = controlsOf(form3).OLE1->frameWidth() * 15.0;
    for (const auto &line : layout.lines()) {
        // inkRect bounds the glyphs and not the line's box, so empty space below the last line may
        // stick out but no letter may be cut. 2175 twips are 145 pixels; in the width, 10815 twips
        // or 721 pixels, the right border is kept free as well.
        QVERIFY2(frame + line.inkRect.bottom() <= 2175, qPrintable(line.text));
        QVERIFY(frame + line.inkRect.right() <= 10815 - frame);
    }
    // The intro's last text line stands well inside its area too.
    const DocumentLayout intro(introDocument());
    // Blank lines have no ink, and their empty rectangle says nothing about the fit, so they are
    // passed over. 6255 twips are 417 pixels.
    for (const auto &line : intro.lines())
        QVERIFY(line.inkRect.isEmpty() || line.inkRect.bottom() <= 6255);
}

void DocsTest::equationStandsInItsPlace()
{
    const DocumentLayout layout(introDocument());
    const auto line = linesOf(layout, 5)[0];
    const QRectF picture = layout.pictureRect();
    QVERIFY(std::abs(picture.left() - 2041) < 1);
    QCOMPARE(picture.size(), QSizeF(3600, 1280));
    // The picture hangs 580 twips below the baseline, so of its 1280 twips 700 stand above it. The
    // two checks after this one show that the picture alone sets the line's height.
    QCOMPARE(picture.bottom(), line.baseline + 580);
    QCOMPARE(line.rect.bottom(), picture.bottom());
    QCOMPARE(line.rect.top(), picture.top());
    // The next paragraph starts below the picture.
    QCOMPARE(linesOf(layout, 6)[0].rect.top(), picture.bottom());
}

void DocsTest::apostrophesAreTypographic()
{
    for (const GuidanceDocument *doc : {&introDocument(), &hintDocument()}) {
        int typographic = 0;
        for (const Paragraph &p : doc->paragraphs)
            for (const Run &run : p.runs)
                if (const auto *t = std::get_if<TextRun>(&run)) {
                    // Only text runs are looked at; get_if gives null for another kind of run,
                    // which is skipped.
                    QVERIFY(!t->text.contains(QLatin1Char('\'')));
                    typographic += t->text.count(QChar(0x2019));
                }
        // Without this a document with no apostrophes at all would pass the check above.
        QVERIFY(typographic >= 5);
    }
}

void DocsTest::redWordsShowAsRedCapitals()
{
    auto &form3 = fixture.show<Form3>();
    // Index 2 is the third hint, which takes a single line, so character positions in the
    // paragraph are positions in that line. The layout keeps the words in lower case.
    const auto line = linesOf(controlsOf(form3).OLE1->layout(), 2)[0];
    QVERIFY(line.text.contains(QStringLiteral("valori delle costanti")));
    const QImage image = controlsOf(form3).OLE1->grab().toImage();
    // Where the layout's (0, 0) lies in the grabbed image, that is, just inside the border.
    const QPoint origin = controlsOf(form3).OLE1->contentsRect().topLeft();
    // Counts clearly red pixels in the line between two character columns, toChar excluded. A cell
    // is 144 / 15 = 9.6 pixels wide, so characters 12 to 33 cover x from 115 up to 315. Columns
    // count from the text's left edge, which fits a line without indent, and the image must have
    // one pixel per widget pixel.
    auto redIn = [&](double fromChar, double toChar) {
        int red = 0;
        for (int x = int(fromChar * 144 / 15); x < int(toChar * 144 / 15); ++x)
            for (int y = int(line.rect.top() / 15); y < int(line.rect.bottom() / 15); ++y) {
                const QColor c = image.pixelColor(origin + QPoint(x, y));
                red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    // "Provare con " is 12 characters; the red words are the next 21.
    QVERIFY(redIn(12, 33) > 100);
    // Nothing red before or after the run, so the colour begins and ends exactly with its words.
    QCOMPARE(redIn(0, 12), 0);
    QCOMPARE(redIn(33, 60), 0);
    // Capitals: the lower-case 'l' of "delle" would leave the top of its cell
    // empty above the x-height in nothing; an upper-case word fills the cap height.
    const QFontMetricsF metrics(documentFont(QStringLiteral("Courier New"), 12));
    int tall = 0;
    const int capTop = int((line.baseline - metrics.capHeight() + 10) / 15);
    for (int x = int(13 * 144 / 15); x < int(18 * 144 / 15); ++x) // "ALORI"
        tall += image.pixelColor(origin + QPoint(x, capTop)).red() > 200;
    QVERIFY(tall > 3);
}

void DocsTest::hintBorderShowsOnAllFourSides()
{
    auto &form3 = fixture.show<Form3>();
    const QImage image = controlsOf(form3).OLE1->grab().toImage();
    // Compared with the view's own background, not with a fixed colour: on white, 255, an edge
    // pixel has to be darker than 195. right() and bottom() of a QRect are its last pixels, so the
    // outermost row and column are read.
    const QRgb base = controlsOf(form3).OLE1->palette().color(QPalette::Base).rgb();
    const QRect r = image.rect();
    // The middle of each edge, one pixel in from the corner ends.
    for (const QPoint p : {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                           QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())})
        QVERIFY2(qGray(image.pixel(p)) < qGray(base) - 60, qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
}

void DocsTest::braceIsDrawnWhereTheLayoutPutsIt()
{
    auto &form1 = fixture.show<Form1>();
    const QRectF picture = controlsOf(form1).OLE1->layout().pictureRect();
    const QImage image = controlsOf(form1).OLE1->grab().toImage();
    // Counts dark pixels in a rectangle given in layout twips, edges included. No contents offset
    // is added, unlike in the hint's test, so layout and image must share their origin here.
    auto darkIn = [&](const QRectF &twips) {
        int dark = 0;
        const QRect px(QPoint(int(twips.left() / 15), int(twips.top() / 15)),
                       QPoint(int(twips.right() / 15), int(twips.bottom() / 15)));
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    const double mid = picture.center().y();
    // The brace: its stem above and below the middle, its point at the middle.
    QVERIFY(darkIn(QRectF(picture.left(), picture.top() + 150, 200, 300)) > 3);
    QVERIFY(darkIn(QRectF(picture.left(), mid - 30, 120, 60)) > 0);
    QVERIFY(darkIn(QRectF(picture.left(), picture.bottom() - 450, 200, 300)) > 3);
    // Nothing drawn just left of the picture, and the text lines right of the brace.
    QCOMPARE(darkIn(QRectF(picture.left() - 400, picture.top(), 380, picture.height())), 0);
    QVERIFY(darkIn(QRectF(picture.left() + 230, picture.top(), 1000, picture.height())) > 200);
}

// QTest::addColumn() and QFETCH carry their values as meta types, so the enum is declared as one,
// at namespace scope and ahead of the first function that uses it. The later tables with a
// ScreenId column rely on this too.
Q_DECLARE_METATYPE(ScreenId)

void DocsTest::screenReaderReadsParagraphByParagraph_data()
{
    // The paragraphs as a screen reader gets them: the document's name, then
    // its lines of text, each (index, text).
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("at");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("intro") << ScreenId::Form1 << "Form1" << "Introduzione" << 6 << QList<int>{0, 2, 3, 5}
                           << QStringList{
                                  QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"),
                                  QStringLiteral("L\u2019equazione \u00e8:"),
                                  QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5; "
                                                 "OA cos \u03b12 = y = (q cos \u03b1 + OC) sin \u03b5; "
                                                 "OA cos \u03b13 = z = yE = m sin \u03b1"),
                                  QStringLiteral("Per OC = 0 si avr\u00e0 un ellissoide ellittico, in quanto la "
                                                 "figura ruoter\u00e0 sul proprio asse."),
                              };
    // The red words reach the reader in capitals, as they are shown, though the layout holds them
    // in lower case. The last line comes without the blank that ends it in the layout.
    QTest::newRow("hints") << ScreenId::Form3 << "Form3" << "Suggerimenti" << 5 << QList<int>{2, 4}
                           << QStringList{
                                  QStringLiteral("Provare con VALORI DELLE COSTANTI 10-4 e distanza "
                                                 "dall\u2019origine 20."),
                                  QStringLiteral("La longitudine \u00e8 la larghezza. La latitudine \u00e8 "
                                                 "l\u2019 altezza"),
                              };
}

void DocsTest::screenReaderReadsParagraphByParagraph()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QList<int>, at);
    QFETCH(QStringList, texts);
    Screen &shown = fixture.show(screen);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&shown);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), title);

    auto *view = shown.findChild<DocumentView *>();
    QAccessibleInterface *document = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(document->role(), QAccessible::Document);
    QVERIFY(document->state().readOnly);
    // Named apart from its first line, which a reader says after the name.
    QCOMPARE(document->text(QAccessible::Name), name);
    // Each paragraph reaches a reader's review once, as a line of the text:
    // children for them as well were read a second time.
    QCOMPARE(document->childCount(), 0);
    QAccessibleTextInterface *text = document->textInterface();
    const QStringList lines = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    // Checked before the indexes in at are used, so that they stay inside the list.
    QCOMPARE(lines.size(), count);
    for (int i = 0; i < at.size(); ++i)
        QCOMPARE(lines[at[i]], texts[i]);
    // In reading order, each where it shows, and found again by its place.
    int top = std::numeric_limits<int>::min(), start = 0;
    for (const QString &line : lines) {
        // The rectangle of the line's first character must lie inside the document, below the
        // previous line's, and its centre must lead back to the same offset. A wrapped paragraph
        // is thus found by its first row.
        const QRect place = text->characterRect(start);
        QVERIFY(document->rect().contains(place));
        QVERIFY(place.top() > top);
        top = place.top();
        QCOMPARE(text->offsetAtPoint(place.center()), start);
        // One more than the text, for the line feed that split() took out: after a first line of
        // 41 characters the next one starts at 42.
        start += int(line.size()) + 1;
    }
}

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(PieceSide)

void DocsTest::textPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<PieceSide>("side");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    const auto word = QAccessible::WordBoundary, character = QAccessible::CharBoundary;
    const auto sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary;
    const auto at = PieceSide::At, before = PieceSide::Before, after = PieceSide::After;
    // A word at the text's end is its last one: Qt 6.4's own search never returns there.
    QTest::newRow("word at the end") << "10" << 2 << word << at << "10" << 0;
    // -1 means the end of the text, as it does in Qt's accessible text interface. The comma does
    // not split the number.
    QTest::newRow("word at the end, -1") << "0,55" << -1 << word << at << "0,55" << 0;
    // Blanks belong to the word before them, so the pieces leave no gap: this one runs from 0 to
    // 5, where "parole" begins.
    QTest::newRow("word with its blanks") << "due  parole" << 1 << word << at << "due  " << 0;
    // Before and After are counted from the piece that At would give: at offset 10 that is
    // "parole", so the one before it is "due ".
    QTest::newRow("word before the end") << "due parole" << 10 << word << before << "due " << 0;
    QTest::newRow("word after the first") << "due parole" << 0 << word << after << "parole" << 4;
    QTest::newRow("no word after the last") << "due parole" << 6 << word << after << "" << -1;
    QTest::newRow("no word before the first") << "due parole" << 2 << word << before << "" << -1;
    QTest::newRow("character") << "45" << 1 << character << at << "5" << 1;
    // Unlike words and sentences, a character is not taken from the left at the text's end: at
    // offset 2 of "45" there is none, and only Before reaches the "5".
    QTest::newRow("no character at the end") << "45" << 2 << character << at << "" << -1;
    QTest::newRow("last character, before the end") << "45" << 2 << character << before << "5" << 1;
    QTest::newRow("sentence") << "Una. Due tre." << 7 << sentence << at << "Due tre." << 5;
    QTest::newRow("sentence at the end") << "Una. Due tre." << 13 << sentence << at << "Due tre." << 5;
    // The line feed counts as part of its line, so "due\n" runs from 4 to 8 and "tre" begins at 8.
    QTest::newRow("line with its feed") << "uno\ndue\ntre" << 5 << line << at << "due\n" << 4;
    QTest::newRow("line before") << "uno\ndue\ntre" << 5 << line << before << "uno\n" << 0;
    QTest::newRow("last line after") << "uno\ndue\ntre" << 5 << line << after << "tre" << 8;
    QTest::newRow("empty text") << "" << 0 << word << at << "" << -1;
    // An offset one past the end is refused, while the end itself, 2 for "10", still gives the
    // last word.
    QTest::newRow("past the end") << "10" << 3 << word << at << "" << -1;
}

void DocsTest::textPieces()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(PieceSide, side);
    QFETCH(QString, piece);
    QFETCH(int, start);
    // Started at 0, so the rows without a piece pass only if textPiece() itself writes -1 into
    // both.
    int from = 0, to = 0;
    QCOMPARE(textPiece(text, offset, boundary, side, &from, &to), piece);
    QCOMPARE(from, start);
    QCOMPARE(to, start < 0 ? -1 : start + int(piece.size()));
}

void DocsTest::documentIsTextWithAReadingCaret_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QStringList>("lines"); // the first ones
    QTest::addColumn<QString>("last");
    QTest::newRow("intro") << ScreenId::Form1
                           << QStringList{QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"),
                                          QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il "
                                                         "cui centro coincide con l\u2019origine cartesiano. Vedi il "
                                                         "capitolo sui solidi."),
                                          QStringLiteral("L\u2019equazione \u00e8:"),
                                          QStringLiteral("OA cos \u03b11 = x = (q cos \u03b1 + OC) cos \u03b5; "
                                                         "OA cos \u03b12 = y = (q cos \u03b1 + OC) sin \u03b5; "
                                                         "OA cos \u03b13 = z = yE = m sin \u03b1")}
                           << QStringLiteral("Per OC = 0 si avr\u00e0 un ellissoide ellittico, in quanto la "
                                             "figura ruoter\u00e0 sul proprio asse.");
    QTest::newRow("hints") << ScreenId::Form3
                           << QStringList{QStringLiteral("I valori PROSPETTICI ASSONOMETRICI sono quelli che danno "
                                                         "movimento alla figura. Essi sono nell\u2019ordine "
                                                         "dall\u2019alto: 45-45.")}
                           << QStringLiteral("La longitudine \u00e8 la larghezza. La latitudine \u00e8 l\u2019 altezza");
}

void DocsTest::documentIsTextWithAReadingCaret()
{
    QFETCH(ScreenId, screen);
    QFETCH(QStringList, lines);
    QFETCH(QString, last);
    auto *view = fixture.show(screen).findChild<DocumentView *>();
    QAccessibleInterface *document = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface *text = document->textInterface();
    QVERIFY(text);
    // The paragraphs, one line each.
    const QString all = text->text(0, text->characterCount());
    // The line feed appended here makes the last listed line match as a whole and not merely as
    // the beginning of a longer one.
    QVERIFY2(all.startsWith(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')), qPrintable(all));
    QVERIFY2(all.endsWith(QLatin1Char('\n') + last), qPrintable(all));
    int start = 0, end = 0;
    // section() with -1 takes what follows the last ". ". For the hints that is "La latitudine
    // ..."; the intro's last line has no such break, so the whole of it is the sentence.
    QCOMPARE(text->textAtOffset(-1, QAccessible::SentenceBoundary, &start, &end), last.section(QStringLiteral(". "), -1));
    QCOMPARE(end, text->characterCount());
    // Even asked at the very end, one range of attributes spans the whole text; the red words do
    // not split it.
    text->attributes(text->characterCount(), &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, text->characterCount()));

    // The keys move the reading caret a line at a time, and to either end.
    view->setFocus();
    QCOMPARE(text->cursorPosition(), 0);
    for (int i = 1; i < lines.size(); ++i) {
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(), lines[i]);
        // Down puts the caret at the start of the line, not somewhere within it.
        QCOMPARE(start, text->cursorPosition());
    }
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    // Home alone goes to the start of the current line, here the last one, so the text from the
    // caret onwards is exactly that line.
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(text->text(text->cursorPosition(), text->characterCount()), last);
    // Leaves the last line first, so that Ctrl+Home is also tried from the middle of the text.
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), 0);
}

void DocsTest::ctrlArrowsMoveAWordAtATime_data()
{
    // Keys on the intro's reading caret from the start, each with its
    // modifiers; where the caret ends and the word that starts there.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("word");
    const int ctrl = int(Qt::ControlModifier);
    // Key and modifier travel in one int, as the modifier bits lie above the key codes; the test
    // parts them again with KeyboardModifierMask.
    const int right = ctrl | Qt::Key_Right, left = ctrl | Qt::Key_Left;
    // Offsets follow from the title "ROTAZIONE DI UNA ...": nine letters and a blank put "DI" at
    // 10, and "DI " puts "UNA" at 13.
    QTest::newRow("ctrl+right") << QList<int>{right} << 10 << "DI";
    QTest::newRow("ctrl+right twice") << QList<int>{right, right} << 13 << "UNA";
    QTest::newRow("ctrl+right, ctrl+left") << QList<int>{right, right, left} << 10 << "DI";
    // The plain Right moves the caret to 11, inside "DI"; Ctrl+Left goes to the start of that
    // word, not to the word before it.
    QTest::newRow("ctrl+left inside a word") << QList<int>{right, int(Qt::Key_Right), left} << 10 << "DI";
    // The title has 41 characters, so Down lands at 42, behind the line feed. Ctrl+Left crosses
    // the feed to the title's last word at 36.
    QTest::newRow("ctrl+left over a line's end") << QList<int>{int(Qt::Key_Down), left} << 36 << "PIANO";
    QTest::newRow("ctrl+left at the start") << QList<int>{left} << 0 << "ROTAZIONE";
    // Here the caret stops inside the word: textAtOffset() gives the word around the offset, so it
    // is still the first one.
    QTest::newRow("right alone") << QList<int>{int(Qt::Key_Right)} << 1 << "ROTAZIONE";
}

void DocsTest::ctrlArrowsMoveAWordAtATime()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, caret);
    QFETCH(QString, word);
    auto *view = fixture.show(ScreenId::Form1).findChild<DocumentView *>();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view)->textInterface();
    view->setFocus();
    for (int key : keys)
        QTest::keyClick(view, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(text->cursorPosition(), caret);
    int start = 0, end = 0;
    // The word comes with the blanks after it, hence trimmed().
    QCOMPARE(text->textAtOffset(caret, QAccessible::WordBoundary, &start, &end).trimmed(), word);
    // A word's end at the text's end: the caret reaches it, and goes no further.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
}

QTEST_MAIN(DocsTest)
#include "test_docs.moc"
