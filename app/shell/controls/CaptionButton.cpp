/*
 * Paints a push button in two passes, the style's button without text and then the caption wrapped
 * by hand, and adds Return and Enter as keys that press it.
 */
#include "app/shell/controls/CaptionButton.h"

#include "app/shell/controls/ControlColour.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CaptionButton::CaptionButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Blanks that lay out the caption are not read out: "  Start   now " is named "Start now".
    setAccessibleName(caption.simplified());
}

void CaptionButton::setBackColor(const QColor &color)
{
    setControlColour(this, QPalette::Button, color);
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only this local option loses its text, or the style would paint the caption a second time,
    // unwrapped.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

// A held Return clicks once; its repeats go to the base class.
void CaptionButton::keyPressEvent(QKeyEvent *event)
{
    // Outside a dialog a push button leaves Return to its window; these windows have no other use for it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
