#pragma once

#include "app/Program.h"
#include "app/Screen.h"
#include "app/TaggedValue.h"

#include <QPointer>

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
    static constexpr ScreenId Id = ScreenId::Form2;
    Form2();

    QPointer<DrawingSurface> Surface;
    QPointer<CaptionLabel> Label1;
    QPointer<KeyScrollBar> HScroll1;
    QPointer<CaptionButton> Command2;
    QPointer<QLineEdit> Text1;
    QPointer<CaptionButton> Command1;
    QPointer<CaptionButton> Command3;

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

    // The calibration value as assistive technology is told it.
    QString calibrationText() const;
};
