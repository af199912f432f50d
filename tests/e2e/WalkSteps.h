#pragma once

#include "tests/e2e/WalkDriver.h"

#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

// The walk through the four screens that every platform makes, in steps,
// each starting where the one before left the program. A walk runs these
// with steps of its own in between (run), through its platform's driver.
class WalkSteps
{
public:
    using Step = std::function<void(WalkSteps &)>;

    // `incrText`: Incr at 0.81 as the program writes it in the walk's locale.
    WalkSteps(WalkDriver &driver, const QString &incrText) : driver(driver), incrText(incrText) {}

    // The steps in order, up to the first that fails.
    void run(std::initializer_list<Step> steps);

    // Form1: the document and AVANTI legible.
    void form1Legible();
    // Tab marks the document, then AVANTI, then the document again.
    void form1FocusIsMarked();
    void form1Avanti();
    // Form2 maximised: the red circle where the mapping puts it at Incr 0.51;
    // KLICCARE, the value, OK and ESCI legible.
    void form2Opens();
    // Tab marks the bar, the value, OK, KLICCARE and ESCI in turn, and the bar again.
    void form2FocusIsMarked();
    // OK straight away: the message, legible, closed with Enter.
    void form2OkAloneShowsTheMessage();
    // Fourteen clicks on the bar's right arrow: 0.51 + 15 x 0.02 (the first
    // press was the message's).
    void form2CalibratesTo081();
    // The value copied from its field as the locale writes it; OK.
    void form2CopiesItsValue();
    // ESCI ends the program at once, cleanly.
    void form2Esci();
    // Form3 maximised and in front, with its defaults: a field, its label, a
    // label of the frame, AVANTI and the hints legible.
    void form3Opens();
    // Tab marks each field, the two buttons and the hints in turn, and q again.
    void form3FocusIsMarked();
    // AVANTI draws the first, blue figure on Form4, its buttons legible.
    void form4DrawsTheBlueFigure();
    // ESCI, which has the focus as the screen opens, is marked; Tab marks
    // "Cancella e riprendi", RIPRENDI, and ESCI again.
    void form4FocusIsMarked();
    // RIPRENDI: Form3 in front, over the plot screen.
    void form4RiprendiBringsForm3();
    // AVANTI: the same figure again in green, over the blue.
    void form4DrawsGreenOverIt();
    // "Cancella e riprendi": Form3 in front, over the plot screen.
    void form4CancellaBringsForm3();
    // AVANTI: only the new, cyan figure.
    void form4DrawsCyanAlone();
    // A bad q: the message, and the field emptied and red.
    void form3BadValueTurnsItsFieldRed();
    // ESCI ends the program at once, cleanly.
    void form4Esci();

    WalkDriver &driver;
    const QString incrText;
    // Each screen's inner area as the walk first found it.
    QRect inner1, inner2, inner3, inner4;

private:
    bool focusShows(const QRect &inner, const QList<QRect> &twipsOrder);
    // The screen in front with its inner area kept, and whether it came.
    bool opens(WalkDriver::Screen screen, QRect &inner);
    // AVANTI on Form3, and the plot screen in front showing the default figure in `colour`, alone if asked.
    void avantiDraws(QRgb colour, const QString &what, bool alone);
    // A button of Form4, and Form3 in front.
    void bringsForm3(const QRect &button);
    QPoint centre(const QRect &inner, const QRect &twips) const;
};
