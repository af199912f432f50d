/*
 * Fits a label to its designed rectangle, whose height decides between wrapping and widening.
 */
#include "app/shell/controls/CaptionLabel.h"

#include "app/shell/controls/ControlColour.h"

#include <QFontMetricsF>

#include <cmath>

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent, const QFont &font) : QLabel(text, parent)
{
    setFont(font);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAccessibleName(text.simplified());
}

// Measures the font and text of the moment, so a later change of either needs another call.
void CaptionLabel::place(const QRect &designed)
{
    const QFontMetricsF metrics(font());
    // With a line spacing of 15, height 29 is one line and 30 wraps.
    const bool oneLine = designed.height() < 2 * metrics.lineSpacing();
    setWordWrap(!oneLine);
    QRect rect = designed;
    if (oneLine) {
        const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(text())));
        rect.setWidth(std::max(designed.width(), needed));
    }
    setGeometry(rect);
}

void CaptionLabel::setTextColor(const QColor &color)
{
    setControlColour(this, QPalette::WindowText, color);
}
