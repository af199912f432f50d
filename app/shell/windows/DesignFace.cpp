#include "app/shell/DesignFace.h"

// Windows has "MS Sans Serif" only as a bitmap face (sserife.fon) in a few
// sizes: where Qt lists it, the captions come at the nearest of those sizes;
// where it does not, in a face of Qt's choosing with other metrics. Every
// Windows has its TrueType successor of the same metrics. Where even that is
// missing (Wine), designFace() takes the Liberation face, as for the design face elsewhere.
QString captionFamily()
{
    return QStringLiteral("Microsoft Sans Serif");
}
