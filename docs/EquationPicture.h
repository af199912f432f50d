#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The intro document's system of three equations, drawn as vectors into its
// place, in twips: one left brace spanning the three left-aligned lines.
void drawEquationPicture(QPainter &painter, const QRectF &place);
// The same equations as plain text, for a screen reader.
QString equationPictureText();
