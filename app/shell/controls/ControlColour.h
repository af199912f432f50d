#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// One colour of a control, as the screens set them (a button's back colour, a
// label's text colour, a field's background): the role in the control's own
// palette, in every colour group.
void setControlColour(QWidget *control, QPalette::ColorRole role, const QColor &colour);

// Windows system colour 14, highlighted text, in the standard scheme the
// screens are designed in and keep whatever the desktop's theme.
constexpr QRgb kSystemHighlightedText = 0xffffffff;
