#pragma once

#include "app/Screen.h"

#include <QPointer>

class CaptionButton;
class DocumentView;

// The intro screen: the intro document and one button to go on.
class Form1 : public Screen
{
    Q_OBJECT
public:
    Form1();

    QPointer<DocumentView> OLE1;
    QPointer<CaptionButton> Command1;

protected:
    void buildControls() override;

private:
    void Command1_Click();
};
