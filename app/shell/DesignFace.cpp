#include "app/shell/DesignFace.h"

// The design face by its name; designFace() takes a metric-compatible face
// where the system has none of that name (Debian, the page).
QString captionFamily()
{
    return QStringLiteral("MS Sans Serif");
}
