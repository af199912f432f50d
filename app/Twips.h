#pragma once

#include <QRect>

class QWidget;

// Sizes and places are designed in twips, 1440 to the inch; these map them to
// device-independent pixels through the logical DPI of the widget's screen.
double twipsToPixels(double twips, const QWidget *onScreenOf);

// A rectangle given as left, top, width, height in twips. The edges are rounded,
// not the sizes, so neighbouring controls keep their gaps.
QRect twipsRect(const QWidget *onScreenOf, int left, int top, int width, int height);
QSize twipsSize(const QWidget *onScreenOf, int width, int height);
