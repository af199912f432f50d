#pragma once

#include <QRect>

class QWidget;

// Sizes and places are designed in twips, 1440 to the inch.
constexpr double kTwipsPerInch = 1440.0;

// Where the display is too small for the screens as designed (640 x 480),
// every size, place and face is drawn smaller by one factor, set once at
// start-up; 1 elsewhere.
void setDesignScale(double factor);
double designScale();

// These map twips to device-independent pixels through the logical DPI of the
// widget's screen, across with the horizontal DPI and down with the vertical
// one, at the design's scale.
enum class TwipsAxis { Across, Down };
double twipsToPixels(double twips, const QWidget *onScreenOf, TwipsAxis axis = TwipsAxis::Across);

// A rectangle in twips. The edges are rounded, not the sizes, so neighbouring
// controls keep their gaps.
QRect twipsRect(const QWidget *onScreenOf, const QRect &twips);
QSize twipsSize(const QWidget *onScreenOf, const QSize &twips);
