#pragma once

#include <QFont>

// "MS Sans Serif" at the given size, as the screens' labels use it; start-up
// maps the face to one the system has.
QFont designFont(double points, QFont::Weight weight = QFont::Normal);
