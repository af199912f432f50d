#pragma once

#include "app/shell/Program.h"
#include "app/shell/Screen.h"
#include "app/values/TaggedValue.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CaptionButton;
class DrawingSurface;

// Form4's controls, in their designed order; they exist while its window is open.
struct Form4Controls
{
    QPointer<DrawingSurface> surface;
    QPointer<CaptionButton> Command1;
    QPointer<CaptionButton> Command2;
    QPointer<CaptionButton> Command3;
};

// Form4's values, in the precision of its design.
struct Form4Values
{
    float P1 = 0;
    TaggedValue PQ;
    TaggedValue PM;
    TaggedValue PP;
    TaggedValue AA;
    TaggedValue AB;
    double CA = 0;
    double SA = 0;
    double CB = 0;
    double SB = 0;
    float CX = 0;
    float CY = 0;
    double N = 0;
    double M = 0;
    double X = 0;
    double Y = 0;
    double Z = 0;
    double N1 = 0;
    double N2 = 0;
};

// The plot screen: at each activation it draws the reference lines and the
// surface swept by the ellipse, over what it already shows, in the next colour.
class Form4 : public Screen, private Form4Controls, private Form4Values
{
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Form4;
    using Controls = Form4Controls;
    using Values = Form4Values;
    Form4();

    void Form_Activate() override;

protected:
    void buildControls() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void TRASFORM();
    void CALCOLA();

    // A figure as drawn, for assistive technology: its values, its colour,
    // how many of its dots reached the drawing, and the figures beneath it.
    struct DrawnFigure
    {
        // PQ, PM, PP, AA and AB, as the figure was drawn from them.
        std::array<TaggedValue, 5> values;
        int16_t colour = 0;
        qint64 dotsInside = 0;
        qsizetype number = 0;
        std::shared_ptr<const DrawnFigure> below;
    };
    // Tells assistive technology what the drawing shows: the figure just
    // drawn, announced, and every figure drawn since the drawing was blank,
    // for whoever asks. The texts are built only when read.
    void tellFigure(qint64 dotsInside);
    // The drawing is blank: no figure to tell of.
    void forgetFigures();
    static QString figureText(const DrawnFigure &figure);
    static QString drawingText(const DrawnFigure *top);

    // Incr as the activation read it: nothing can change it while a figure is drawn.
    double m_incr = 0;
    // The last figure drawn since the drawing was blank, none if it is.
    std::shared_ptr<const DrawnFigure> m_top;

    friend struct ScreenInside;
};
