/*
 * Builds the intro screen from a document view and a button, placed by the layout's twips, and
 * moves on to Form2 when the button is clicked.
 */
#include "app/intro/Form1.h"

#include "app/intro/Form1Layout.h"
#include "app/shell/Program.h"
#include "app/shell/controls/CaptionButton.h"
#include "docs/DocumentView.h"
#include "surface/Twips.h"

Form1::Form1() : Screen(QStringLiteral("Form1"), Form1Layout::kInner, false) {}

void Form1::buildControls()
{
    OLE1 = new DocumentView(introDocument(), content());
    OLE1->setGeometry(twipsRect(this, Form1Layout::OLE1));
    // Named apart from its first line, which a screen reader reads after the name.
    OLE1->setAccessibleName(QStringLiteral("Introduzione"));

    Command1 = new CaptionButton(QStringLiteral("AVANTI"), content());
    Command1->setGeometry(twipsRect(this, Form1Layout::Command1));
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // Comes last, since the pointers are read here and both controls must already exist.
    setFocusOrder({OLE1, Command1});
}

void Form1::Command1_Click()
{
    ShowScreen(ScreenId::Form2);
}
