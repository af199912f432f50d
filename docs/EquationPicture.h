#pragma once

#include <QRectF>

class QPainter;

// The intro document's system of three equations, drawn as vectors into its
// place, in twips: one left brace spanning the three left-aligned lines.
void drawEquationPicture(QPainter &painter, const QRectF &place);
