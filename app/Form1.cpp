/*
 * Lays out the intro document with one button beneath it, whose click opens Form2.
 */
#include "app/Form1.h"

#include "app/Program.h"
#include "app/controls/CaptionButton.h"
#include "docs/DocumentView.h"
#include "surface/Twips.h"

Form1::Form1() : Screen(QStringLiteral("Form1"), QSize(11670, 8565), false) {}

void Form1::buildControls()
{
    OLE1 = new DocumentView(IntroDocument(), this);
    OLE1->setGeometry(twipsRect(this, 810, 570, 10335, 6255));

    Command1 = new CaptionButton(QStringLiteral("AVANTI"), this);
    Command1->setGeometry(twipsRect(this, 4320, 6720, 2895, 855));
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // Comes last, as it gives the focus at once to the first of these that accepts Tab.
    setFocusOrder({OLE1, Command1});
}

void Form1::Command1_Click()
{
    // This screen stays open behind the new one.
    ShowScreen(ScreenId::Form2);
}
