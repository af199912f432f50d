/*
 * Changes one role in a copy of the palette, keeping the others.
 */
#include "app/shell/controls/ControlColour.h"

#include <QWidget>

void setControlColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}
