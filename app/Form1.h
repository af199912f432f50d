#pragma once

#include "app/Screen.h"

class CaptionButton;
class DocumentView;

// The intro screen: the intro document and one button to go on.
class Form1 : public Screen
{
    Q_OBJECT
public:
    Form1();

    DocumentView *OLE1 = nullptr;
    CaptionButton *Command1 = nullptr;

protected:
    void buildControls() override;

private:
    void Command1_Click();
};
