#pragma once

#include <QRect>

class QWidget;

// Sizes and places are designed in twips, 1440 to the inch.
constexpr double kTwipsPerInch = 1440.0;

// These map twips to device-independent pixels through the logical DPI of the
// widget's screen, across with the horizontal DPI and down with the vertical one.
enum class TwipsAxis { Across, Down };
double twipsToPixels(double twips, const QWidget *onScreenOf, TwipsAxis axis = TwipsAxis::Across);

// A rectangle in twips. The edges are rounded, not the sizes, so neighbouring
// controls keep their gaps.
QRect twipsRect(const QWidget *onScreenOf, const QRect &twips);
QSize twipsSize(const QWidget *onScreenOf, const QSize &twips);
