#pragma once

#include <QProxyStyle>

// Fusion, with a mark on whichever control has the keyboard focus, however it
// got there: its edge drawn two pixels thick in the window's text colour, which
// stands out against every designed colour (the grey of the windows and
// buttons, the white fields, the orange button). Fusion marks a focused button
// only after a key has moved the focus, and a focused scroll bar never, so a
// keyboard user could not see where Return would land. Nothing else changes.
class FocusMarkStyle : public QProxyStyle
{
    Q_OBJECT
public:
    FocusMarkStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};
