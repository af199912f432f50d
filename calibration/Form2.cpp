#include "calibration/Form2.h"

#include "app/shell/controls/DesignFont.h"
#include "app/shell/Message.h"
#include "app/values/NumberText.h"
#include "app/shell/Program.h"
#include "app/shell/controls/CaptionButton.h"
#include "app/shell/controls/CaptionLabel.h"
#include "app/shell/controls/ControlColour.h"
#include "app/access/FieldAccessible.h"
#include "app/shell/controls/KeyScrollBar.h"
#include "calibration/Form2Layout.h"
#include "calibration/RoundPosition.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "surface/Twips.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

Form2::Form2() : Screen(QStringLiteral("Form2"), Form2Layout::kInner, true) {}

void Form2::buildControls()
{
    // This screen's drawing was made not to persist (AutoRedraw False): a
    // window passing over it wiped the circle until the next click. The
    // surface keeps it all the same, since a circle half wiped cannot be
    // judged round.
    surface = new DrawingSurface(content());
    setFillWidget(surface);

    Label1 = new CaptionLabel(
        QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"), surface,
        designFont(13.5));
    Label1->setTextColor(QColor(255, 0, 0));
    Label1->place(twipsRect(this, Form2Layout::Label1));
    // What a screen reader says of the window as it opens, after its title.
    setAccessibleDescription(Label1->text());
    surface->setAccessibleName(QStringLiteral("Cerchio di prova"));

    HScroll1 = new KeyScrollBar(Qt::Horizontal, surface);
    HScroll1->setGeometry(twipsRect(this, Form2Layout::HScroll1));
    HScroll1->setRange(1, 30);
    HScroll1->setValue(1);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // A drag changes the value once, on release: one figure, not a trail.
    HScroll1->setTracking(false);
    HScroll1->setAccessibleName(QStringLiteral("Risoluzione dello schermo"));
    HScroll1->setAccessibleDescription(barDescription());
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form2::HScroll1_Change);

    Command2 = new CaptionButton(
        QStringLiteral("KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA"),
        surface);
    Command2->setGeometry(twipsRect(this, Form2Layout::Command2));
    Command2->setBackColor(QColor(255, 192, 128));

    FieldAccessible::install();
    Text1 = new QLineEdit(QStringLiteral("Text1"), surface);
    Text1->setGeometry(twipsRect(this, Form2Layout::Text1));
    Text1->setAccessibleName(QStringLiteral("Valore di calibrazione"));

    Command1 = new CaptionButton(QStringLiteral("OK - continua"), surface);
    Command1->setGeometry(twipsRect(this, Form2Layout::Command1));
    Command1->setBackColor(QColor::fromRgb(kSystemHighlightedText));
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    Command3 = new CaptionButton(QStringLiteral("ESCI"), surface);
    Command3->setGeometry(twipsRect(this, Form2Layout::Command3));
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);

    setFocusOrder({HScroll1, Text1, Command1, Command2, Command3});
}

void Form2::Form_Activate()
{
    P1 = 3.1415927f / 180;
    Incr = 0.51;
    Text1->setText(NumberToText(Incr.toDouble()));
    surface->describe(calibrationText());
    COORDINATE();
}

void Form2::COORDINATE()
{
    surface->setScaleMode(0);
    surface->setDrawWidth(1);
    surface->setScaleWidth(146367.359375f);
    surface->setScaleHeight((surface->ScaleWidth() * Incr).toSingle());
    CX = surface->ScaleWidth() / 2 + 20000;
    CY = surface->ScaleHeight() / 2;
    surface->DrawLine(CX, 0, CX, surface->ScaleHeight());
    surface->DrawLine(0, CY, surface->ScaleWidth(), CY);
    TRACCIA();
}

void Form2::TRACCIA()
{
    for (double i = 0; i <= 360; i += 0.1) {
        XR = std::cos(double(P1) * i) * 36367.36328125;
        YR = std::sin(double(P1) * i) * 36367.36328125;
        surface->setDrawWidth(1);
        // Worked in double from the single P1 (test_calibration's
        // scaleFollowsTheBar checks the last point), drawn at singles: the
        // conversion PlotPoint's arguments make anyway, written out to show it.
        surface->PlotPoint(static_cast<float>(CX + XR), static_cast<float>(CY + YR), PaletteColor(4));
    }
}

void Form2::HScroll1_Change()
{
    const double value = HScroll1->value() * 0.02 + 0.51;
    if (Incr > value)
        surface->ClearSurface();
    Incr = value;
    Text1->setText(NumberToText(Incr.toDouble()));
    const QString told = calibrationText();
    surface->describe(told);
    surface->announce(told);
    COORDINATE();
}

QString Form2::calibrationText() const
{
    return QStringLiteral("Valore di calibrazione ") + Text1->text();
}

QString Form2::barDescription() const
{
    QString text = QStringLiteral(
        "Imposta la proporzione tra altezza e larghezza dei disegni: ogni passo con le frecce cambia il valore di "
        "calibrazione e ridisegna il cerchio rosso, finché appare rotondo. Poi Tab fino a OK - continua e Invio.");
    const int round = roundPosition(screen()->physicalSize(), screen()->geometry().size(), surface->size());
    if (round > 0)
        text += QStringLiteral(" Su questo schermo il cerchio è più rotondo alla posizione %1, valore %2.")
                    .arg(round)
                    .arg(NumberToText(round * 0.02 + 0.51));
    return text;
}

void Form2::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // The round position follows the area's shape; told again only when it changes.
    if (HScroll1 && HScroll1->accessibleDescription() != barDescription())
        HScroll1->setAccessibleDescription(barDescription());
}

void Form2::Command1_Click()
{
    if (Incr > 0.52)
        ShowScreen(ScreenId::Form3);
    else
        ShowMessage(QStringLiteral("Impostare la risoluzione SCHERMO"));
}

void Form2::Command3_Click()
{
    EndProgram();
}
