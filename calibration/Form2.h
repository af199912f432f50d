#pragma once

#include "app/shell/Program.h"
#include "app/shell/Screen.h"
#include "app/values/TaggedValue.h"

#include <QPointer>

class CaptionButton;
class CaptionLabel;
class DrawingSurface;
class QLineEdit;
class KeyScrollBar;

// Form2's controls, in their designed order; they exist while its window is open.
struct Form2Controls
{
    QPointer<DrawingSurface> surface;
    QPointer<CaptionLabel> Label1;
    QPointer<KeyScrollBar> HScroll1;
    QPointer<CaptionButton> Command2;
    QPointer<QLineEdit> Text1;
    QPointer<CaptionButton> Command1;
    QPointer<CaptionButton> Command3;
};

// Form2's values, in the precision of its design.
struct Form2Values
{
    float P1 = 0;
    TaggedValue Incr;
    float CX = 0;
    float CY = 0;
    double XR = 0;
    double YR = 0;
};

// The calibration screen: the user moves the scroll bar until the test circle
// looks round, which sets Incr, the height-to-width ratio of later drawings.
class Form2 : public Screen, private Form2Controls, private Form2Values
{
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Form2;
    using Controls = Form2Controls;
    using Values = Form2Values;
    Form2();

    // The calibration, for the other screens.
    TaggedValue incr() const { return Incr; }

    void Form_Activate() override;

protected:
    void buildControls() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void HScroll1_Change();
    void Command1_Click();
    void Command3_Click();

    void COORDINATE();
    void TRACCIA();

    // The calibration value as assistive technology is told it.
    QString calibrationText() const;
    // What the bar is for and how to go on, as assistive technology alone
    // reads it, with the position that makes the circle round on this display.
    QString barDescription() const;

    friend struct ScreenInside;
};
