#pragma once

#include "app/shell/Program.h"
#include "app/shell/Screen.h"
#include "app/values/TaggedValue.h"

#include <QPointer>

#include <cstdint>

class CaptionButton;
class DocumentView;
class CaptionLabel;
class QGroupBox;
class QLineEdit;

// Form3's controls, in their designed order; they exist while its window is open.
struct Form3Controls
{
    QPointer<CaptionLabel> Label1;
    QPointer<CaptionLabel> Label2;
    QPointer<QLineEdit> Text1;
    QPointer<CaptionLabel> Label3;
    QPointer<QLineEdit> Text2;
    QPointer<CaptionLabel> Label4;
    QPointer<QLineEdit> Text3;
    QPointer<QGroupBox> Frame1;
    QPointer<CaptionLabel> Label8;
    QPointer<QLineEdit> Text6;
    QPointer<CaptionLabel> Label9;
    QPointer<QLineEdit> Text7;
    QPointer<CaptionButton> Command1;
    QPointer<CaptionButton> Command2;
    QPointer<DocumentView> OLE1;
};

// Form3's values, in the precision of its design.
struct Form3Values
{
    TaggedValue PQ;
    TaggedValue PM;
    TaggedValue PP;
    TaggedValue AA;
    TaggedValue AB;
    int16_t Miocolor = 0;
};

// The parameter screen: the five numbers of the figure and the view, checked
// field by field, and the colour counter of the figures.
class Form3 : public Screen, private Form3Controls, private Form3Values
{
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Form3;
    using Controls = Form3Controls;
    using Values = Form3Values;
    Form3();

    // The figure's values and the colour counter, for the other screens.
    TaggedValue pq() const { return PQ; }
    TaggedValue pm() const { return PM; }
    TaggedValue pp() const { return PP; }
    TaggedValue aa() const { return AA; }
    TaggedValue ab() const { return AB; }
    int16_t miocolor() const { return Miocolor; }
    void setMiocolor(int16_t value) { Miocolor = value; }

    void Form_Activate() override;

protected:
    void buildControls() override;

private:
    void LeggiText1();
    void LeggiText2();
    void LeggiText3();
    void LeggiText6();
    void LeggiText7();
    void Command1_Click();
    void Command2_Click();

    // What the five readers share: test, convert or report one field.
    void readField(QLineEdit *field, TaggedValue &value, const QString &message);

    friend struct ScreenInside;
};
