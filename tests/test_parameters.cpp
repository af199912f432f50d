/*
 * Drives the Form3 screen through its own widgets: a test sets field texts, clicks Command2, then
 * compares the stored values, the messages collected by the fixture, the colour and accessible
 * description of the fields, and whether Form4 was opened. The click reads the five fields in a
 * fixed order and stops at the first bad one, so much of the checking is about what lies before,
 * at and after that field. Other tests cover geometry in twips, tab order and what assistive
 * technology is told. init() runs before each test function and each data row, and sets the form
 * pointer the tests work on.
 */
#include "app/shell/Registry.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/CaptionLabel.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "surface/Twips.h"
#include "tests/support/Announcements.h"
#include "tests/support/Inside.h"
#include "tests/support/ProgramFixture.h"

#include "docs/DocumentView.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

class ParametersTest : public ProgramTest
{
    Q_OBJECT
private slots:
    void init();

    void defaultsAreStoredAndThePlotShown();
    void firstBadFieldStopsAvanti_data();
    void firstBadFieldStopsAvanti();
    void stoppedAvantiLeavesLaterValues();
    void redMarkLastsUntilTheNextActivation();
    void acceptedTextIsNotRewritten();
    void longTextIsReadWholeOrRefused_data();
    void longTextIsReadWholeOrRefused();
    void colourCounterIsBroughtIntoRange_data();
    void colourCounterIsBroughtIntoRange();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void focusOrder();
    void esciEndsTheProgram();
    void fieldsReadWholeBesideTheirLabels_data();
    void fieldsReadWholeBesideTheirLabels();
    void windowDescribedByItsTitle();

private:
    // Looks for pure red in the Base role, the colour behind the text of a line edit.
    bool isRed(QLineEdit *edit) const { return edit->palette().color(QPalette::Base) == QColor(255, 0, 0); }
    // The order is the one in which the click reads the fields: q, m, p, alfa, beta. values() and
    // the row indexes "rejected" and "field" count the same way, so a change of order here must be
    // made in all of them.
    QList<QLineEdit *> fields() const { return {controlsOf(*form).Text1, controlsOf(*form).Text2, controlsOf(*form).Text3, controlsOf(*form).Text6, controlsOf(*form).Text7}; }
    // The list holds copies taken at the moment of the call, so it has to be asked for again after
    // a click.
    QList<TaggedValue> values() const { return {valuesOf(*form).PQ, valuesOf(*form).PM, valuesOf(*form).PP, valuesOf(*form).AA, valuesOf(*form).AB}; }
    static QString descriptionOf(QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }
    // Not owned; set again by init() for each test and row.
    Form3 *form = nullptr;
};

void ParametersTest::init()
{
    // This init() takes the place of the base one, so the base set-up must be called explicitly,
    // before a screen is shown.
    ProgramTest::init();
    form = &fixture.show<Form3>();
}

void ParametersTest::defaultsAreStoredAndThePlotShown()
{
    // Nothing is stored by merely showing the screen; the fields have their default texts, but the
    // values stay Empty until the click.
    for (const TaggedValue &v : values())
        QCOMPARE(v.kind(), TaggedValue::Kind::Empty);
    controlsOf(*form).Command2->click();
    QVERIFY(fixture.messages.isEmpty());
    const QList<double> expected{10, 4, 20, 45, 45};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(values()[i].kind(), TaggedValue::Kind::Double);
        QCOMPARE(values()[i].toDouble(), expected[i]);
    }
    QVERIFY(fixture.screen<Form4>().isOpen());
}

void ParametersTest::firstBadFieldStopsAvanti_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<QString>("message");
    const QStringList defaults{"10", "4", "20", "45", "45"};
    // Copies the defaults and changes one field, so a row has a single fault: with(1, "") gives
    // 10, empty, 20, 45, 45.
    auto with = [&](int field, const QString &text) {
        QStringList t = defaults;
        t[field] = text;
        return t;
    };
    QTest::newRow("m emptied") << with(1, "") << 1 << "Parametro m non è un numero";
    QTest::newRow("q not a number") << with(0, "abc") << 0 << "Parametro q non è un numero";
    // The fields take a decimal comma, so the point in 2.5 makes it invalid.
    QTest::newRow("p with a point") << with(2, "2.5") << 2 << "Parametro p non è un numero";
    QTest::newRow("alfa too large") << with(3, "1e400") << 3 << "Angolo alfa non è un numero";
    QTest::newRow("beta nan") << with(4, "nan") << 4 << "Angolo beta non è un numero";
    QStringList both = with(0, "x");
    both[3] = "y";
    // Fields 0 and 3 are both bad, yet one message is expected, because reading stops at the
    // first.
    QTest::newRow("q and alfa: only q") << both << 0 << "Parametro q non è un numero";
}

void ParametersTest::firstBadFieldStopsAvanti()
{
    QFETCH(QStringList, texts);
    QFETCH(int, rejected);
    QFETCH(QString, message);
    for (int i = 0; i < 5; ++i)
        fields()[i]->setText(texts[i]);
    // The focus starts on the button, so finding it on the rejected field afterwards proves that
    // the click moved it there.
    controlsOf(*form).Command2->setFocus();
    controlsOf(*form).Command2->click();

    QCOMPARE(fixture.messages, QStringList{message});
    // The field to mend has the keyboard, and tells assistive technology why it is red.
    QCOMPARE(QApplication::focusWidget(), fields()[rejected]);
    // With alfa rejected, index 3, the values at 0 to 2 are Double, the one at 3 is the empty text
    // and the one at 4 is still Empty. Only field 3 is red and carries the message as its
    // description.
    for (int i = 0; i < 5; ++i) {
        const TaggedValue v = values()[i];
        QCOMPARE(isRed(fields()[i]), i == rejected);
        QCOMPARE(descriptionOf(fields()[i]), i == rejected ? message : QString());
        if (i < rejected)
            QCOMPARE(v.kind(), TaggedValue::Kind::Double);
        else if (i == rejected)
            QVERIFY(v == TaggedValue::emptyText());
        else
            QCOMPARE(v.kind(), TaggedValue::Kind::Empty); // never read
    }
    // The bad text is removed from the field, which is why the second click below meets an empty
    // field and not the original text.
    QCOMPARE(fields()[rejected]->text(), QString());
    // Said at once as well, wherever a reader is, with what became of the field.
    QCOMPARE(lastAnnouncement(form), message + QStringLiteral(". Il campo è stato svuotato"));
    // A refused field stops the click before the plot screen is even created.
    QVERIFY(!isScreenCreated(ScreenId::Form4));

    // Unchanged, the empty field is reported again.
    controlsOf(*form).Command2->click();
    // The count shows that the second click added a message of its own; comparing the last text
    // alone would also pass if nothing had happened.
    QCOMPARE(fixture.messages.size(), 2);
    QCOMPARE(fixture.messages.last(), message);
}

void ParametersTest::stoppedAvantiLeavesLaterValues()
{
    // The first click stores all five defaults, giving the second one earlier values that it could
    // wrongly overwrite.
    controlsOf(*form).Command2->click();
    // Written after the first click, so whatever that click did to the counter does not matter. 3
    // is within the accepted range of 0 to 6.
    writeMiocolor(3);
    controlsOf(*form).Text1->setText(QStringLiteral("?"));
    controlsOf(*form).Text6->setText(QStringLiteral("30"));
    controlsOf(*form).Command2->click();
    // The sixth text box now says 30, but reading stopped at Text1, so the 45 from the first click
    // remains.
    QCOMPARE(valuesOf(*form).AA.toDouble(), 45.0);
    QCOMPARE(valuesOf(*form).PM.toDouble(), 4.0);
    QCOMPARE(valuesOf(*form).Miocolor, int16_t(3));
}

void ParametersTest::redMarkLastsUntilTheNextActivation()
{
    // The mark goes through these stages: set by the refused click, kept while typing, kept after
    // the text is accepted, kept while Form4 is shown, and cleared only when Form3 is shown again.
    controlsOf(*form).Text2->setText(QString());
    controlsOf(*form).Command2->click();
    QVERIFY(isRed(controlsOf(*form).Text2));
    // The reason goes with the first key of the mend; the red stays.
    QTest::keyClick(controlsOf(*form).Text2, Qt::Key_5);
    QCOMPARE(descriptionOf(controlsOf(*form).Text2), QString());
    QVERIFY(isRed(controlsOf(*form).Text2));
    controlsOf(*form).Command2->click();
    // The refused field was empty, so the single key typed is its whole text.
    QCOMPARE(valuesOf(*form).PM.toDouble(), 5.0);
    QVERIFY(isRed(controlsOf(*form).Text2)); // accepted, still marked
    fixture.show<Form4>();
    QVERIFY(isRed(controlsOf(*form).Text2));
    // Showing Form3 again is the activation that turns the fields white and drops their
    // descriptions; the texts stay as they were.
    fixture.show<Form3>();
    for (QLineEdit *edit : fields()) {
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(descriptionOf(edit), QString());
    }
    QCOMPARE(controlsOf(*form).Text2->text(), QStringLiteral("5"));
}

void ParametersTest::acceptedTextIsNotRewritten()
{
    // The leading blank is ignored when the number is read but must still be in the field
    // afterwards: the text is not replaced by a tidied form of the value.
    controlsOf(*form).Text1->setText(QStringLiteral(" 2,5"));
    controlsOf(*form).Command2->click();
    QCOMPARE(controlsOf(*form).Text1->text(), QStringLiteral(" 2,5"));
    QCOMPARE(valuesOf(*form).PQ.toDouble(), 2.5);
}

void ParametersTest::longTextIsReadWholeOrRefused_data()
{
    // Up to 32,767 characters a text is read whole; a longer one, pasted or
    // typed, gets the field's message instead of being cut.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("q");
    const auto zeros = [](qsizetype n) { return QString(n, QLatin1Char('0')); };
    // The length is 3 + 32762 + 2 = 32767. The exponent stands last on purpose: read whole the
    // text is 0.5 times 10, so 5, while a text cut at its end would lose e1 and give 0.5.
    QTest::newRow("pasted, 32767") << QString() << "0,5" + zeros(32762) + "e1" << QString() << true << 5.0;
    QTest::newRow("pasted, 40004") << QString() << "0,5" + zeros(40000) + "e1" << QString() << false << 0.0;
    // The last character carries the value: if the typed 1 were dropped, the zeros alone would
    // still be a valid number, 0.
    QTest::newRow("typed, 32767") << zeros(32766) << QString() << "1" << true << 1.0;
    // The field already holds 32,767 characters and the typed 0 is one more. That is also
    // QLineEdit's default maximum length, at which further keys are dropped; the text would then
    // read as 1 without any message.
    QTest::newRow("typed, 32768") << zeros(32766) + "1" << QString() << "0" << false << 0.0;
}

void ParametersTest::longTextIsReadWholeOrRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, q);
    controlsOf(*form).Text1->setText(before);
    controlsOf(*form).Text1->setFocus();
    // Moves the caret to the end without selecting, so that pasted and typed characters are added
    // to the text already there.
    controlsOf(*form).Text1->end(false);
    // Set even when the row pastes nothing, so the long text of an earlier row does not stay on
    // the clipboard.
    QGuiApplication::clipboard()->setText(pasted);
    if (!pasted.isEmpty())
        QTest::keySequence(controlsOf(*form).Text1, QKeySequence::Paste);
    QTest::keyClicks(controlsOf(*form).Text1, typed);

    controlsOf(*form).Command2->click();
    if (accepted) {
        QVERIFY(fixture.messages.isEmpty());
        // Compares the whole text, so a silently shortened field fails here even if its value
        // happened to be right.
        QCOMPARE(controlsOf(*form).Text1->text(), before + pasted + typed);
        QCOMPARE(valuesOf(*form).PQ.toDouble(), q);
    } else {
        QCOMPARE(fixture.messages, QStringList{QStringLiteral("Parametro q non è un numero")});
        QVERIFY(controlsOf(*form).Text1->text().isEmpty());
        QVERIFY(valuesOf(*form).PQ == TaggedValue::emptyText());
    }
}

void ParametersTest::colourCounterIsBroughtIntoRange_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Anything outside 0 to 6 becomes 0, not the nearest limit: 7 gives 0, not 6. The rows include
    // both ends of int16_t, the type of the counter.
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("-32768") << -32768 << 0;
    for (int i = 0; i <= 6; ++i)
        QTest::addRow("%d", i) << i << i;
    QTest::newRow("7") << 7 << 0;
    QTest::newRow("32767") << 32767 << 0;
}

void ParametersTest::colourCounterIsBroughtIntoRange()
{
    QFETCH(int, before);
    QFETCH(int, after);
    // The plot screen's first activation waits for its window's first expose,
    // so right after the click the counter shows the clamp alone.
    valuesOf(*form).Miocolor = static_cast<int16_t>(before);
    controlsOf(*form).Command2->click();
    QCOMPARE(int(valuesOf(*form).Miocolor), after);
}

void ParametersTest::controlsStandAtTheirPlaces_data()
{
    // The control is given by name because the data function runs before init(), when the row's
    // form has not been set yet; the test looks the name up in a map.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Label1") << "Label1" << QRect(6720, 360, 6135, 375);
    QTest::newRow("Label2") << "Label2" << QRect(8160, 1320, 1455, 375);
    // At 15 twips to a pixel this is x 688, y 88, width 49 and height 33. Each number in the table
    // is a multiple of 15, so the comparison needs no rounding.
    QTest::newRow("Text1") << "Text1" << QRect(10320, 1320, 735, 495);
    QTest::newRow("Label3") << "Label3" << QRect(8160, 2280, 1695, 375);
    QTest::newRow("Text2") << "Text2" << QRect(10320, 2160, 735, 495);
    QTest::newRow("Label4") << "Label4" << QRect(7680, 3120, 2415, 375);
    QTest::newRow("Text3") << "Text3" << QRect(10320, 3000, 735, 495);
    QTest::newRow("Frame1") << "Frame1" << QRect(360, 1440, 4455, 2655);
    QTest::newRow("Label8") << "Label8" << QRect(480, 600, 2055, 495);
    QTest::newRow("Text6") << "Text6" << QRect(3240, 600, 615, 495);
    QTest::newRow("Label9") << "Label9" << QRect(480, 1440, 2055, 495);
    QTest::newRow("Text7") << "Text7" << QRect(3240, 1440, 615, 495);
    QTest::newRow("Command1") << "Command1" << QRect(6120, 4560, 1935, 735);
    QTest::newRow("Command2") << "Command2" << QRect(8880, 4560, 1935, 735);
    QTest::newRow("OLE1") << "OLE1" << QRect(330, 5850, 10815, 2175);
}

void ParametersTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    const QMap<QString, QWidget *> controls{
        {"Label1", controlsOf(*form).Label1}, {"Label2", controlsOf(*form).Label2}, {"Text1", controlsOf(*form).Text1},     {"Label3", controlsOf(*form).Label3},
        {"Text2", controlsOf(*form).Text2},   {"Label4", controlsOf(*form).Label4}, {"Text3", controlsOf(*form).Text3},     {"Frame1", controlsOf(*form).Frame1},
        {"Label8", controlsOf(*form).Label8}, {"Text6", controlsOf(*form).Text6},   {"Label9", controlsOf(*form).Label9},   {"Text7", controlsOf(*form).Text7},
        {"Command1", controlsOf(*form).Command1}, {"Command2", controlsOf(*form).Command2}, {"OLE1", controlsOf(*form).OLE1},
    };
    QWidget *w = controls.value(control);
    // The factor 15 below holds only at this resolution: 1440 twips to the inch divided by 96
    // pixels.
    QCOMPARE(form->logicalDpiX(), 96);
    // Geometry is relative to the parent widget, so a control placed inside another one is
    // measured from that one's corner.
    const QRect g = w->geometry();
    QCOMPARE(QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15).topLeft(), twips.topLeft());
    QCOMPARE(g.height() * 15, twips.height());
    // Only a one-line label too narrow for its caption may grow, and only to the right.
    if (auto *label = qobject_cast<CaptionLabel *>(w)) {
        QVERIFY(g.width() * 15 >= twips.width());
        // A label that wraps may be at most 60 twips, 4 pixels, wider than its place; one that
        // does not wrap may grow as far as its caption needs, which the next check measures.
        QVERIFY(g.width() * 15 <= twips.width() + 60 || !label->wordWrap());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= g.width() || label->wordWrap());
    } else {
        QCOMPARE(g.width() * 15, twips.width());
    }
}

void ParametersTest::focusOrder()
{
    // The walk starts from the field that has the focus when the screen opens.
    QCOMPARE(QApplication::focusWidget(), controlsOf(*form).Text1);
    const QList<QWidget *> order{controlsOf(*form).Text2, controlsOf(*form).Text3, controlsOf(*form).Command2, controlsOf(*form).Command1,
                                 controlsOf(*form).Text6, controlsOf(*form).Text7, controlsOf(*form).OLE1,   controlsOf(*form).Text1};
    // Eight steps come back to Text1, which proves that the order is a closed ring. Both buttons
    // come before Text6 and Text7.
    QCOMPARE(tabWalk(8), order);
}

void ParametersTest::esciEndsTheProgram()
{
    controlsOf(*form).Command1->click();
    // The fixture counts the request to exit, so the test can go on and see that there was exactly
    // one.
    QCOMPARE(fixture.exits, 1);
}

void ParametersTest::fieldsReadWholeBesideTheirLabels_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("q") << 0 << "10";
    QTest::newRow("m") << 1 << "4";
    QTest::newRow("p") << 2 << "20";
    QTest::newRow("alfa") << 3 << "45";
    // The comma matters for the word check: 0,55 must come back as one word, not be split at the
    // separator.
    QTest::newRow("beta, with a decimal comma") << 4 << "0,55";
}

void ParametersTest::fieldsReadWholeBesideTheirLabels()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QLineEdit *edit = fields()[field];
    edit->setText(text);
    edit->end(false);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *reading = face->textInterface();
    QVERIFY(reading && face->editableTextInterface());
    QCOMPARE(face->role(), QAccessible::EditableText);
    QCOMPARE(face->text(QAccessible::Value), text);
    // The word at the caret after End: Qt 6.4's own interface never answers this.
    int start = 0, end = 0;
    // After End the caret stands behind the last character, at offset 4 for 0,55, and the answer
    // must still be the whole value with the range 0 to 4.
    QCOMPARE(reading->textAtOffset(reading->cursorPosition(), QAccessible::WordBoundary, &start, &end), text);
    QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
    // One attribute run over the whole value, asked anywhere in it or at its end.
    for (int offset : {0, int(text.size()) - 1, int(text.size())}) {
        // Only the range is of interest here, so the returned attribute string is ignored. For 10
        // the offsets asked are 0, 1 and 2.
        reading->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
    }

    // Labelled by its label, and on its label's line: a screen reader's review
    // (Orca's) puts on one line what is centred within 5 pixels of one height.
    const QList<CaptionLabel *> labels{controlsOf(*form).Label2, controlsOf(*form).Label3, controlsOf(*form).Label4, controlsOf(*form).Label8, controlsOf(*form).Label9};
    // The labels are listed in the order of fields(), so one index picks a field and its own
    // label.
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(labels[field]);
    QList<QAccessibleInterface *> labelledBy;
    for (const auto &[other, relation] : face->relations(QAccessible::Label))
        labelledBy << other;
    QVERIFY(labelledBy.contains(label));
    // The link is checked from the label's side too. value(0) gives a null interface when there is
    // no relation, so a missing link fails the comparison instead of reading past the list.
    QCOMPARE(label->relations(QAccessible::Labelled).value(0).first, face);
    // Measured on the first character, not on the box of the field. The boxes alone are already 4
    // pixels apart: Text1 has its centre at 88 + 16 = 104 and Label2 at 88 + 12 = 100, which
    // leaves little room for moving either.
    QVERIFY2(std::abs(reading->characterRect(0).center().y() - label->rect().center().y()) <= 5,
             qPrintable(QStringLiteral("%1 against %2").arg(reading->characterRect(0).center().y())
                            .arg(label->rect().center().y())));
}

void ParametersTest::windowDescribedByItsTitle()
{
    QCOMPARE(descriptionOf(form), QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"));
}

QTEST_MAIN(ParametersTest)
#include "test_parameters.moc"
