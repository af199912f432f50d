#pragma once

#include <QImage>
#include <QRect>

// How many pixels of the image (or of `area` in it) have exactly this colour;
// `bounds`, when given, grows to hold each of them.
int countPixels(const QImage &image, QRgb colour, QRect area = {}, QRect *bounds = nullptr);
