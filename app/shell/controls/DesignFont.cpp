#include "app/shell/controls/DesignFont.h"

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}
