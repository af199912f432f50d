#pragma once

#include "app/Screen.h"
#include "app/TaggedValue.h"

#include <cstdint>

class CaptionButton;
class DocumentView;
class CaptionLabel;
class QGroupBox;
class QLineEdit;

// The parameter screen: the five numbers of the figure and the view, checked
// field by field, and the colour counter of the figures.
class Form3 : public Screen
{
    Q_OBJECT
public:
    Form3();

    CaptionLabel *Label1 = nullptr;
    CaptionLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    CaptionLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    CaptionLabel *Label4 = nullptr;
    QLineEdit *Text3 = nullptr;
    QGroupBox *Frame1 = nullptr;
    CaptionLabel *Label8 = nullptr;
    QLineEdit *Text6 = nullptr;
    CaptionLabel *Label9 = nullptr;
    QLineEdit *Text7 = nullptr;
    CaptionButton *Command1 = nullptr;
    CaptionButton *Command2 = nullptr;
    DocumentView *OLE1 = nullptr;

    TaggedValue PQ;
    TaggedValue PM;
    TaggedValue PP;
    TaggedValue AA;
    TaggedValue AB;
    int16_t Miocolor = 0;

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
    void LeggiCampo(QLineEdit *field, TaggedValue &value, const QString &message);
};
