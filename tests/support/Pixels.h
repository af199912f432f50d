#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

// The palette's colours as screenshots show them: the first figures' blue,
// green and cyan, and the calibration circle's red.
constexpr QRgb kBlue = 0xff0000aa, kGreen = 0xff00aa00, kCyan = 0xff00aaaa, kRed = 0xffaa0000;

// How many pixels of the image (or of the part of `area` on it) have exactly this colour;
// `bounds`, when given, grows to hold each of them.
int countPixels(const QImage &image, QRgb colour, QRect area = {}, QRect *bounds = nullptr);

// Whether the pixel holding `p`, or one of its eight neighbours, has exactly this colour.
bool colourNear(const QImage &image, QPointF p, QRgb colour);

// The contrast ratio, as WCAG 2 defines it, between the area's most common
// colour (its background) and the colour farthest from it in luminance that
// covers at least `minimum` pixels (its text): 1 when the text cannot be seen.
double contrastIn(const QImage &image, QRect area, int minimum = 4);

// Whether `area` shows, in `focused`, a mark of the keyboard focus that it
// lacks in `unfocused`: along its edge, within four of the program's pixels
// inside it (`scale` of the image's each), at least a line's worth of pixels
// all round whose colour differs from the other image's by 3 : 1 in contrast
// or more (WCAG 2's ratio for a focus indicator against what it replaces).
// The rest of the area (a caret, a selected text) does not count.
bool focusMarked(const QImage &focused, const QImage &unfocused, const QRect &area, double scale = 1);
