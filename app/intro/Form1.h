#pragma once

#include "app/shell/Program.h"
#include "app/shell/Screen.h"

#include <QPointer>

class CaptionButton;
class DocumentView;

// Form1's controls, in their designed order; they exist while its window is open.
struct Form1Controls
{
    QPointer<DocumentView> OLE1;
    QPointer<CaptionButton> Command1;
};

// The intro screen: the intro document and one button to go on.
class Form1 : public Screen, private Form1Controls
{
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Form1;
    using Controls = Form1Controls;
    Form1();

protected:
    void buildControls() override;

private:
    void Command1_Click();

    friend struct ScreenInside;
};
