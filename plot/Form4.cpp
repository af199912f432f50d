#include "plot/Form4.h"

#include "app/values/NumberText.h"
#include "app/shell/LeavePrompt.h"
#include "app/shell/Program.h"
#include "app/shell/controls/CaptionButton.h"
#include "plot/Form4Layout.h"
#include "surface/DotWriter.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "surface/Twips.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Theta and phi each run from 0 to 360 degrees in steps of 5; each sample is
// plotted twice, as itself and as its mirror image.
constexpr int kSteps = 360 / 5 + 1;
constexpr qint64 kDotsPerFigure = 2 * kSteps * kSteps;

// The height of the drawing is Incr times its width: only a positive, finite
// ratio gives an area to draw in.
bool isDrawableRatio(const TaggedValue &incr)
{
    return incr.isNumber() && std::isfinite(incr.toDouble()) && incr.toDouble() > 0;
}

} // namespace

Form4::Form4() : Screen(QStringLiteral("Form4"), Form4Layout::kInner, true) {}

void Form4::buildControls()
{
    surface = new DrawingSurface(content());
    setFillWidget(surface);
    surface->setAccessibleName(QStringLiteral("Disegno"));
    forgetFigures();

    Command1 = new CaptionButton(QStringLiteral("RIPRENDI"), surface);
    Command1->setGeometry(twipsRect(this, Form4Layout::Command1));
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);

    Command2 = new CaptionButton(QStringLiteral("Cancella e riprendi"), surface);
    Command2->setGeometry(twipsRect(this, Form4Layout::Command2));
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);

    Command3 = new CaptionButton(QStringLiteral("ESCI"), surface);
    Command3->setGeometry(twipsRect(this, Form4Layout::Command3));
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);

    setFocusOrder({Command3, Command2, Command1});
}

void Form4::Form_Activate()
{
    P1 = 3.1415927f / 180;
    PQ = readPQ();
    PM = readPM();
    PP = readPP();
    AA = readAA();
    AB = readAB();
    // Reached through the task switcher after a stopped AVANTI, a value may be
    // the rejected entry's empty text: there is no figure to draw then.
    for (const TaggedValue *value : {&PQ, &PM, &PP, &AA, &AB})
        if (!value->isNumber())
            return;

    CA = std::cos((AA * P1).toDouble());
    SA = std::sin((AA * P1).toDouble());
    CB = std::cos((AB * P1).toDouble());
    SB = std::sin((AB * P1).toDouble());

    surface->setScaleMode(7);
    surface->setDrawWidth(2);
    surface->setScaleWidth(200);
    const TaggedValue incr = readIncr();
    if (!isDrawableRatio(incr))
        return;
    m_incr = incr.toDouble();
    surface->setScaleHeight((surface->ScaleWidth() * incr).toSingle());
    CX = surface->ScaleWidth() / 2 + 10;
    CY = surface->ScaleHeight() / 2;

    surface->DrawLine(CX, 0, CX, CY);
    M = double(-CX) * CA + double(CY) * CB;
    N = (double(CX) * SA + double(CY) * SB) - 0;
    // The ends, worked in double, reach the surface as singles: the
    // conversion its arguments make anyway, written out to show it.
    surface->DrawLine(CX, CY, static_cast<float>(CX + M), static_cast<float>(CY + N));
    surface->DrawLine(CX, CY, static_cast<float>(CX + N), static_cast<float>(CY + M));

    const qint64 missedBefore = surface->dotsMissed();
    CALCOLA();
    tellFigure(kDotsPerFigure - (surface->dotsMissed() - missedBefore));
    askBeforeLeaving();
}

void Form4::tellFigure(qint64 dotsInside)
{
    m_top = std::make_shared<const DrawnFigure>(
        DrawnFigure{{PQ, PM, PP, AA, AB}, readMiocolor(), dotsInside, m_top ? m_top->number + 1 : 1, m_top});
    // Told at once, built when read: by a screen reader as soon as it hears of
    // it, by nobody where none runs. Each tells the figures as drawn, whatever
    // the values are by then.
    surface->describe(DeferredText([top = m_top] { return drawingText(top.get()); }));
    surface->announce(DeferredText([top = m_top] {
        return figureText(*top) + QStringLiteral(". Figure disegnate: ") + QString::number(top->number);
    }));
}

void Form4::forgetFigures()
{
    m_top.reset();
    surface->describe(drawingText(nullptr));
}

QString Form4::figureText(const DrawnFigure &figure)
{
    const auto number = [](const TaggedValue &value) { return NumberToText(value.toDouble()); };
    const auto &[q, m, p, alfa, beta] = figure.values;
    const QString name = p.toDouble() == 0 ? QStringLiteral("Ellissoide") : QStringLiteral("Toro ellittico");
    QString text = QStringLiteral("%1 in %2: q %3, m %4, p %5, alfa %6 gradi, beta %7 gradi")
                       .arg(name, paletteColorName(figure.colour), number(q), number(m), number(p), number(alfa),
                            number(beta));
    // The numbers alone would not say that a figure cannot be seen.
    if (figure.dotsInside == 0)
        text += QStringLiteral(", tutta fuori dall'area del disegno");
    else if (figure.dotsInside < kDotsPerFigure)
        text += QStringLiteral(", in parte fuori dall'area del disegno");
    return text;
}

QString Form4::drawingText(const DrawnFigure *top)
{
    if (!top)
        return QStringLiteral("Nessuna figura disegnata");
    const QString count = QStringLiteral("Figure disegnate: ") + QString::number(top->number);
    if (top->number == 1)
        return figureText(*top) + QStringLiteral(". ") + count;
    // Each in the order drawn, the first beneath the others.
    QStringList each;
    for (const DrawnFigure *figure = top; figure; figure = figure->below.get())
        each.prepend(QStringLiteral("Figura ") + QString::number(figure->number) + QStringLiteral(": ") +
                     figureText(*figure));
    return count + QStringLiteral(", ciascuna sopra la precedente. ") + each.join(QStringLiteral(". "));
}

void Form4::TRASFORM()
{
    M = (-X) * CA + Y * CB;
    const double d = (X * SA + Y * SB) - Z;
    N1 = d * m_incr;
    const double s = (X * SA + Y * SB) + Z;
    N2 = s * m_incr;
}

void Form4::CALCOLA()
{
    // 16-bit arithmetic: 32767 steps on to -32768.
    writeMiocolor(static_cast<int16_t>(readMiocolor() + 1));
    const QRgb colour = PaletteColor(readMiocolor());

    const double q = PQ.toDouble();
    const double m = PM.toDouble();
    const double p = PP.toDouble();
    // Theta's angles are the same singles for every phi: their cosines and
    // sines are taken once, bit for bit the values the inner loop would take.
    std::array<double, kSteps> cosTheta, sinTheta;
    for (int16_t theta = 0; theta <= 360; theta += 5) {
        // The angle is a single, as P1 is: 360 degrees make 6.2831855, past
        // 2 pi, which the last sample's y and z show (test_plot,
        // samplesLandWherePredicted). Only then is it widened for the cosine.
        const double thetaRadians = static_cast<float>(P1 * theta);
        cosTheta[theta / 5] = std::cos(thetaRadians);
        sinTheta[theta / 5] = std::sin(thetaRadians);
    }
    // Nothing that runs between the dots can take the drawing away or change
    // its scale, so its mapping is read once, not at each dot.
    DotWriter drawing(*surface, colour);
    for (int16_t phi = 0; phi <= 360; phi += 5) {
        // A single too, for the same reason as theta's.
        const double phiRadians = static_cast<float>(P1 * phi);
        const double cosPhi = std::cos(phiRadians);
        const double sinPhi = std::sin(phiRadians);
        for (int step = 0; step < kSteps; ++step) {
            const double r = q * cosTheta[step] + p;
            X = r * cosPhi;
            Y = r * sinPhi;
            Z = m * sinTheta[step];
            TRASFORM();
            // Worked in double, drawn at singles: the conversion PlotPoint's
            // arguments make anyway, written out to show it.
            drawing.PlotPoint(static_cast<float>(CX + M), static_cast<float>(CY + N1));
            drawing.PlotPoint(static_cast<float>(CX + M), static_cast<float>(CY + N2));
        }
    }
}

void Form4::Command1_Click()
{
    ShowScreen(ScreenId::Form3);
}

void Form4::Command2_Click()
{
    surface->ClearSurface();
    forgetFigures();
    ShowScreen(ScreenId::Form3);
}

void Form4::Command3_Click()
{
    EndProgram();
}
