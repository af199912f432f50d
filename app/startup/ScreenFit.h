#pragma once

#include <QSize>

// A display whose work area is too small for the intro screen (640 x 480) gets
// every screen drawn smaller, as designed, as on a display of more pixels:
// all sizes, places and faces by one factor (surface/Twips.h), chosen here
// before anything is laid out.
void fitTheDesignToTheDisplay();

// The factor that fits the intro screen's window, frame included, into a work
// area of this size in device-independent pixels at 96 DPI; 1 where it fits
// as it is.
double designFitFactor(QSize workArea);
