#include "app/shell/controls/DesignFont.h"

#include "surface/Twips.h"

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points * designScale());
    font.setWeight(weight);
    return font;
}
