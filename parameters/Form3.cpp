#include "parameters/Form3.h"

#include "app/shell/controls/DesignFont.h"
#include "app/shell/Message.h"
#include "app/values/NumberText.h"
#include "app/shell/Program.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/CaptionLabel.h"
#include "app/shell/controls/ControlColour.h"
#include "app/access/FieldAccessible.h"
#include "docs/DocumentView.h"
#include "parameters/Form3Layout.h"
#include "surface/Twips.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

// Long enough for any number written out in full, short enough to stay quick to edit.
constexpr qsizetype kLongestField = 32767;

QLineEdit *field(const QString &text, QWidget *parent, const QRect &rect, CaptionLabel *label)
{
    FieldAccessible::install();
    auto *edit = new QLineEdit(text, parent);
    // One character more than is read, so that a longer text, typed or pasted,
    // is refused with the field's message instead of being cut without a word.
    edit->setMaxLength(kLongestField + 1);
    edit->setGeometry(rect);
    edit->setAccessibleName(label->text().simplified());
    // Labelled by its label, for assistive technology; the labels carry no shortcut.
    label->setBuddy(edit);
    // A rejected field's reason goes as soon as something is written in it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        if (!text.isEmpty())
            edit->setAccessibleDescription(QString());
    });
    return edit;
}

void setBackColor(QLineEdit *edit, const QColor &color)
{
    setControlColour(edit, QPalette::Base, color);
}

} // namespace

Form3::Form3() : Screen(QStringLiteral("Form3"), Form3Layout::kInner, true) {}

void Form3::buildControls()
{
    Label1 = new CaptionLabel(QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"), content(),
                              designFont(13.5, QFont::Bold));
    Label1->setTextColor(QColor(255, 0, 0));
    Label1->place(twipsRect(this, Form3Layout::Label1));
    // What a screen reader says of the window as it opens, after its title.
    setAccessibleDescription(Label1->text());

    Label2 = new CaptionLabel(QStringLiteral("Parametro (q)"), content(), designFont(12));
    Label2->place(twipsRect(this, Form3Layout::Label2));
    Text1 = field(QStringLiteral("10"), content(), twipsRect(this, Form3Layout::Text1), Label2);

    Label3 = new CaptionLabel(QStringLiteral("Parametro (m)"), content(), designFont(12));
    Label3->place(twipsRect(this, Form3Layout::Label3));
    Text2 = field(QStringLiteral("4"), content(), twipsRect(this, Form3Layout::Text2), Label3);

    Label4 = new CaptionLabel(QStringLiteral("Distanza dall'origine O"), content(), designFont(12));
    Label4->place(twipsRect(this, Form3Layout::Label4));
    Text3 = field(QStringLiteral("20"), content(), twipsRect(this, Form3Layout::Text3), Label4);

    Frame1 = new QGroupBox(QStringLiteral("Valori PROSPETTICI solo ASSONOMETRICI"), content());
    Frame1->setGeometry(twipsRect(this, Form3Layout::Frame1));

    Label8 = new CaptionLabel(QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore "), Frame1,
                              font());
    Label8->place(twipsRect(this, Form3Layout::Label8));
    Text6 = field(QStringLiteral("45"), Frame1, twipsRect(this, Form3Layout::Text6), Label8);

    Label9 = new CaptionLabel(QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore"), Frame1, font());
    Label9->place(twipsRect(this, Form3Layout::Label9));
    Text7 = field(QStringLiteral("45"), Frame1, twipsRect(this, Form3Layout::Text7), Label9);

    Command1 = new CaptionButton(QStringLiteral("ESCI"), content());
    Command1->setGeometry(twipsRect(this, Form3Layout::Command1));
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);

    Command2 = new CaptionButton(QStringLiteral("         AVANTI           (attendere)"), content());
    Command2->setGeometry(twipsRect(this, Form3Layout::Command2));
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);

    OLE1 = new DocumentView(hintDocument(), content());
    OLE1->setFrameStyle(QFrame::Box | QFrame::Plain);
    OLE1->setAutoFillBackground(true);
    OLE1->setBackgroundRole(QPalette::Base);
    OLE1->setGeometry(twipsRect(this, Form3Layout::OLE1));
    // Named apart from its first line, which a screen reader reads after the name.
    OLE1->setAccessibleName(QStringLiteral("Suggerimenti"));

    setFocusOrder({Text1, Text2, Text3, Command2, Command1, Text6, Text7, OLE1});
}

void Form3::readField(QLineEdit *field, TaggedValue &value, const QString &message)
{
    if (field->text().size() <= kLongestField && IsNumericText(field->text())) {
        value = TextToNumber(field->text());
        return;
    }
    ShowMessage(message);
    // The keyboard, and a screen reader with it, goes to the field to mend, as
    // the box closes and before the field empties, so that the reader meets
    // the field first (a reader takes a field whose text changes for the
    // focus, and then says nothing when the focus comes); the field tells why
    // it is red until its text changes.
    field->setAccessibleDescription(message);
    field->setFocus(Qt::OtherFocusReason);
    field->setText(QString());
    setBackColor(field, QColor(255, 0, 0));
    // Said at once too, with what became of the field: a reader may have
    // read the field before its description reached it.
    announce(message + QStringLiteral(". Il campo è stato svuotato"));
    value = TaggedValue::emptyText();
}

void Form3::LeggiText1()
{
    readField(Text1, PQ, QStringLiteral("Parametro q non è un numero"));
}

void Form3::LeggiText2()
{
    readField(Text2, PM, QStringLiteral("Parametro m non è un numero"));
}

void Form3::LeggiText3()
{
    readField(Text3, PP, QStringLiteral("Parametro p non è un numero"));
}

void Form3::LeggiText6()
{
    readField(Text6, AA, QStringLiteral("Angolo alfa non è un numero"));
}

void Form3::LeggiText7()
{
    readField(Text7, AB, QStringLiteral("Angolo beta non è un numero"));
}

void Form3::Command1_Click()
{
    EndProgram();
}

void Form3::Command2_Click()
{
    const TaggedValue rejected = TaggedValue::emptyText();
    LeggiText1();
    if (PQ == rejected)
        return;
    LeggiText2();
    if (PM == rejected)
        return;
    LeggiText3();
    if (PP == rejected)
        return;
    LeggiText6();
    if (AA == rejected)
        return;
    LeggiText7();
    if (AB == rejected)
        return;
    if (Miocolor < 0)
        Miocolor = 0;
    if (Miocolor > 6)
        Miocolor = 0;
    ShowScreen(ScreenId::Form4);
}

void Form3::Form_Activate()
{
    for (QLineEdit *edit : {Text1, Text2, Text3, Text6, Text7}) {
        setBackColor(edit, QColor(255, 255, 255));
        edit->setAccessibleDescription(QString());
    }
}
