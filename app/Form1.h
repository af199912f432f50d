#pragma once

#include "app/Program.h"
#include "app/Screen.h"

#include <QPointer>

class CaptionButton;
class DocumentView;

// The intro screen: the intro document and one button to go on.
class Form1 : public Screen
{
    Q_OBJECT
public:
    static constexpr ScreenId Id = ScreenId::Form1;
    Form1();

    QPointer<DocumentView> OLE1;
    QPointer<CaptionButton> Command1;

protected:
    void buildControls() override;

private:
    void Command1_Click();
};
