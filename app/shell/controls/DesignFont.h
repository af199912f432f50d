#pragma once

#include <QFont>

// The captions' design face, "MS Sans Serif", at the given size, as the
// screens' labels use it: the family that stands for it on this platform
// (captionFamily), as the system has it (designFace).
QFont designFont(double points, QFont::Weight weight = QFont::Normal);
