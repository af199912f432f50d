#include "app/shell/controls/DesignFont.h"

#include "app/shell/DesignFace.h"

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(captionFamily());
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}
