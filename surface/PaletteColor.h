#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>

// The 16 colours of the CGA palette, in its order: 0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8..15 their bright forms.
// Any other index wraps round into 0..15, so 16 is black again.
QRgb PaletteColor(int16_t index);
// The colour's name in Italian, for assistive technology, indexed as PaletteColor.
QString paletteColorName(int16_t index);
