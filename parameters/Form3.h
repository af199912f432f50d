#pragma once

#include "app/Program.h"
#include "app/Screen.h"
#include "app/TaggedValue.h"

#include <QPointer>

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
    static constexpr ScreenId Id = ScreenId::Form3;
    Form3();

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
