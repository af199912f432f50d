#pragma once

#include <QIcon>

// The program's icon, drawn at 16 to 256 pixels. Each size is read from its
// file only when something asks for it: X11 asks for every size as a window
// maps, the headless platform never. (Qt's own icon reads each file as it is
// added, which cost start-up a twentieth of its time.)
QIcon programIcon();
