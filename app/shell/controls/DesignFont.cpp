/*
 * Builds a caption font: the face is resolved first, then the size multiplied by the design scale.
 */
#include "app/shell/controls/DesignFont.h"

#include "app/shell/DesignFace.h"
#include "surface/DesignFace.h"
#include "surface/Twips.h"

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(designFace(captionFamily()));
    font.setPointSizeF(points * designScale());
    font.setWeight(weight);
    return font;
}
