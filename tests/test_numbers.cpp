/*
 * Checks the conversion between text and double in both directions. The parsing table goes through
 * parseNumberText and the writing table through NumberToText, each row passing its own QLocale, so
 * these tests do not depend on the default locale. One further test does change that process-wide
 * default, because IsNumericText and TextToNumber take no locale argument.
 */
#include "app/values/NumberText.h"

#include <QTest>

#include <cmath>
#include <optional>

// The number grammar, under the two locales the program is used in.
class NumbersTest : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void acceptedTextConvertsThroughTheScreenFunctions();
    void numberToText_data();
    void numberToText();
};

void NumbersTest::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");

    const QString it = QStringLiteral("it_IT"), en = QStringLiteral("en_US");
    // The value may be left out for refused text: parse() compares it only when the row is
    // accepted.
    auto row = [](const char *name, const QString &locale, const QString &text, bool accepted, double value = 0) {
        QTest::newRow(name) << locale << text << accepted << value;
    };
    row("it integer", it, "10", true, 10);
    row("it decimal comma", it, "2,5", true, 2.5);
    // A point must be followed by a full group of three digits, so 2.5 is refused instead of being
    // read as 25 or as two and a half.
    row("it point is a group separator", it, "2.5", false);
    row("it grouped thousands", it, "1.000", true, 1000);
    row("it grouped with decimals", it, "1.000,5", true, 1000.5);
    row("it group of four", it, "1.0000", false);
    row("it first group too long", it, "1000.000", false);
    row("it group after the decimals", it, "1,000.000", false);
    row("it blanks around", it, "   -20   ", true, -20);
    row("it plus sign", it, "+45", true, 45);
    row("it unicode minus", it, QString(QChar(0x2212)) + "4", true, -4);
    row("it exponent", it, "1,5e3", true, 1500);
    row("it exponent with sign", it, "25E-1", true, 2.5);
    row("it leading separator", it, ",5", true, 0.5);
    row("it trailing separator", it, "5,", true, 5);
    row("it lone separator", it, ",", false);
    row("it lone sign", it, "-", false);
    row("it empty", it, "", false);
    row("it blanks only", it, "     ", false);
    row("it letters", it, "abc", false);
    row("it trailing letters", it, "12abc", false);
    row("it blank inside", it, "1 2", false);
    row("it two signs", it, "--1", false);
    row("it exponent without digits", it, "1e", false);
    // Only blanks may surround a number; a tab or a newline makes it invalid.
    row("it tab around", it, "\t5", false);
    row("it newline after", it, "5\n", false);
    row("it nan", it, "nan", false);
    row("it inf", it, "inf", false);
    row("it minus inf", it, "-inf", false);
    // Too large is refused, too small becomes zero: 1e400 lies above the largest double, about
    // 1.8e308, while 1e-400 further down lies below the smallest and is accepted as 0.
    row("it beyond a double", it, "1e400", false);
    row("it long digits beyond a double", it, QString(400, QChar('9')), false);
    row("it below the smallest double is zero", it, "1e-400", true, 0);
    row("it tiny without exponent", it, "0," + QString(400, QChar('0')) + "1", true, 0);
    // This exponent does not fit a 64-bit integer either, so its sign alone must decide between
    // refusal here and zero in the next row.
    row("it huge exponent", it, "1e99999999999999999999", false);
    row("it huge negative exponent", it, "1e-99999999999999999999", true, 0);
    row("it very long text", it, QString(100000, QChar('1')), false);
    row("it long but fine", it, "0," + QString(300, QChar('3')), true, 1.0 / 3);
    row("it arabic-indic digits", it, QString(QChar(0x0661)) + QChar(0x0662), false);
    row("it fullwidth digit", it, QString(QChar(0xFF15)), false);
    row("en decimal point", en, "2.5", true, 2.5);
    row("en comma is a group separator", en, "2,5", false);
    row("en grouped", en, "1,000,000.25", true, 1000000.25);
    row("en negative zero", en, "-0", true, -0.0);
    row("en max double", en, "1.7976931348623157e308", true, 1.7976931348623157e308);
}

void NumbersTest::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    const std::optional<double> parsed = parseNumberText(text, QLocale(locale));
    QCOMPARE(parsed.has_value(), accepted);
    // A mismatch in the comparison above ends the function, so the optional is dereferenced only
    // when it holds a value.
    if (accepted) {
        QVERIFY(std::isfinite(*parsed));
        QCOMPARE(*parsed, value);
        // -0.0 and 0.0 compare equal, so only the sign bit tells the "-0" row from plain zero.
        QCOMPARE(std::signbit(*parsed), std::signbit(value));
    }
}

void NumbersTest::acceptedTextConvertsThroughTheScreenFunctions()
{
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    QVERIFY(IsNumericText(QStringLiteral(" 2,5 ")));
    QCOMPARE(TextToNumber(QStringLiteral(" 2,5 ")), 2.5);
    QVERIFY(!IsNumericText(QStringLiteral("2.5")));
    // The same 2.5 refused above is now accepted, so the default locale has to be looked up at
    // each call.
    QLocale::setDefault(QLocale::c());
    QVERIFY(IsNumericText(QStringLiteral("2.5")));
}

void NumbersTest::numberToText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("it 0.51") << "it_IT" << 0.51 << "0,51";
    // A computed sum, not a literal: a rounding residue in the double must not reach the text.
    QTest::newRow("it bar at 30") << "it_IT" << 30 * 0.02 + 0.51 << "1,11";
    QTest::newRow("it bar at 15") << "it_IT" << 15 * 0.02 + 0.51 << "0,81";
    QTest::newRow("C 0.51") << "C" << 0.51 << "0.51";
    // Written without a group separator, although the parser accepts one.
    QTest::newRow("it no grouping") << "it_IT" << 12345.5 << "12345,5";
}

void NumbersTest::numberToText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberToText(value, QLocale(locale)), text);
}

QTEST_GUILESS_MAIN(NumbersTest)
#include "test_numbers.moc"
