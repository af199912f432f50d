#pragma once

#include <QFont>

// "MS Sans Serif" at the given size, as the screens' labels use it, in the
// family that stands for it on this system (designFace).
QFont designFont(double points, QFont::Weight weight = QFont::Normal);
