#include "app/shell/controls/DesignFont.h"

#include "surface/DesignFace.h"

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(designFace(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}
