#pragma once

#include "app/Screen.h"
#include "app/TaggedValue.h"

class CaptionButton;
class CaptionLabel;
class DrawingSurface;
class QLineEdit;
class KeyScrollBar;

// The calibration screen: the user moves the scroll bar until the test circle
// looks round, which sets Incr, the height-to-width ratio of later drawings.
class Form2 : public Screen
{
    Q_OBJECT
public:
    Form2();

    DrawingSurface *Surface = nullptr;
    CaptionLabel *Label1 = nullptr;
    KeyScrollBar *HScroll1 = nullptr;
    CaptionButton *Command2 = nullptr;
    QLineEdit *Text1 = nullptr;
    CaptionButton *Command1 = nullptr;
    CaptionButton *Command3 = nullptr;

    float P1 = 0;
    TaggedValue Incr;
    float CX = 0;
    float CY = 0;
    double XR = 0;
    double YR = 0;

    void Form_Activate() override;

protected:
    void buildControls() override;

private:
    void HScroll1_Change();
    void Command1_Click();
    void Command3_Click();

    void COORDINATE();
    void TRACCIA();
};
