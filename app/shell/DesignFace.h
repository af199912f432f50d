#pragma once

#include <QString>

// The family the screens' captions ask for in their design face, "MS Sans
// Serif", on this platform.
QString captionFamily();
