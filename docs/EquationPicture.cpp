/*
 * Draws three equations behind a left brace, and also writes them out as plain text. Both come
 * from the same lists of styled pieces, so a change to an equation reaches the picture and the
 * spoken text together. Small builders nest to make each line: a common left side, then a
 * coordinate, then its expression. Drawing walks a list with a moving position in twips, while the
 * text form keeps just the characters.
 */
#include "docs/EquationPicture.h"

#include "docs/DocumentLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

enum class Style { Italic, Upright, Subscript, ItalicSubscript, Gap };

// One piece of a line: text in a style, or a gap; `bar` sets a bar over it.
struct Piece
{
    Style style;
    QString text;
    bool bar = false;
    double gap = 0;
};

Piece it(const QString &t, bool bar = false) { return {Style::Italic, t, bar}; }
Piece up(const QString &t) { return {Style::Upright, t}; }
Piece sub(const QString &t) { return {Style::Subscript, t}; }
Piece subIt(const QString &t) { return {Style::ItalicSubscript, t}; }
Piece gap(double twips) { return {Style::Gap, {}, false, twips}; }

// Sizes go through documentFont, so 12 points give 240 twips and a subscript's 7 points give 140.
// Gap has no face of its own: drawLine skips it before asking for one.
QFont faceFor(Style style)
{
    const bool subscript = style == Style::Subscript || style == Style::ItalicSubscript;
    QFont font = documentFont(QStringLiteral("Times New Roman"), subscript ? 7 : 12);
    font.setItalic(style == Style::Italic || style == Style::ItalicSubscript);
    return font;
}

// Thin spaces around signs, narrower between a function and its argument.
constexpr double kSign = 28;
constexpr double kWord = 30;

std::vector<Piece> line(const QString &subscript, std::vector<Piece> rightSide)
{
    std::vector<Piece> pieces{it(QStringLiteral("OA"), true), gap(kWord), up(QStringLiteral("cos")), gap(kWord),
                              it(QStringLiteral("\u03b1")), sub(subscript), gap(kSign), up(QStringLiteral("=")),
                              gap(kSign)};
    pieces.insert(pieces.end(), rightSide.begin(), rightSide.end());
    return pieces;
}

std::vector<Piece> radius(const QString &function)
{
    return {up(QStringLiteral("(")), it(QStringLiteral("q")), gap(kWord), up(QStringLiteral("cos")), gap(kWord),
            it(QStringLiteral("\u03b1")), gap(kSign), up(QStringLiteral("+")), gap(kSign), it(QStringLiteral("OC"), true),
            up(QStringLiteral(")")), gap(kWord), up(function), gap(kWord), it(QStringLiteral("\u03b5"))};
}

std::vector<Piece> withLeft(const QString &coordinate, std::vector<Piece> rest)
{
    std::vector<Piece> pieces{it(coordinate), gap(kSign), up(QStringLiteral("=")), gap(kSign)};
    pieces.insert(pieces.end(), rest.begin(), rest.end());
    return pieces;
}

std::vector<std::vector<Piece>> equationLines()
{
    return {
        line(QStringLiteral("1"), withLeft(QStringLiteral("x"), radius(QStringLiteral("cos")))),
        line(QStringLiteral("2"), withLeft(QStringLiteral("y"), radius(QStringLiteral("sin")))),
        line(QStringLiteral("3"), withLeft(QStringLiteral("z"), {it(QStringLiteral("y")), subIt(QStringLiteral("E")),
                                                                  gap(kSign), up(QStringLiteral("=")), gap(kSign),
                                                                  it(QStringLiteral("m")), gap(kWord),
                                                                  up(QStringLiteral("sin")), gap(kWord),
                                                                  it(QStringLiteral("\u03b1"))})),
    };
}

void drawLine(QPainter &painter, const std::vector<Piece> &pieces, QPointF at)
{
    for (const Piece &piece : pieces) {
        if (piece.style == Style::Gap) {
            at.rx() += piece.gap;
            continue;
        }
        const QFont font = faceFor(piece.style);
        const QFontMetricsF metrics(font);
        const bool subscript = piece.style == Style::Subscript || piece.style == Style::ItalicSubscript;
        // The lift is negative, so subtracting it moves a subscript down: an ascent of 200 gives
        // -70, and the text is drawn 70 below the baseline.
        const double lift = subscript ? -metrics.ascent() * 0.35 : 0;
        painter.setFont(font);
        painter.drawText(QPointF(at.x(), at.y() - lift), piece.text);
        const double width = metrics.horizontalAdvance(piece.text);
        if (piece.bar) {
            const double y = at.y() - metrics.capHeight() - 45;
            painter.drawLine(QPointF(at.x() + 20, y), QPointF(at.x() + width, y));
        }
        at.rx() += width;
    }
}

void drawBrace(QPainter &painter, const QRectF &r)
{
    // A left curly brace: two arcs meeting at a point at the middle.
    const double x = r.right(), mid = r.center().y(), w = r.width();
    // The stem runs at half the width, with the point at the left edge. The curves take 0.8 of the
    // width at both ends and on both sides of the middle, so the rectangle must be at least 3.2
    // widths tall or the straight parts turn back.
    QPainterPath path(QPointF(x, r.top()));
    path.cubicTo(x - w * 0.6, r.top(), x - w * 0.5, r.top() + w * 0.2, x - w * 0.5, r.top() + w * 0.8);
    path.lineTo(x - w * 0.5, mid - w * 0.8);
    path.cubicTo(x - w * 0.5, mid - w * 0.2, x - w * 0.7, mid, r.left(), mid);
    path.cubicTo(x - w * 0.7, mid, x - w * 0.5, mid + w * 0.2, x - w * 0.5, mid + w * 0.8);
    path.lineTo(x - w * 0.5, r.bottom() - w * 0.8);
    path.cubicTo(x - w * 0.5, r.bottom() - w * 0.2, x - w * 0.6, r.bottom(), x, r.bottom());
    // Only the colour comes from the painter's pen, so the caller must set that first; its width
    // stays as it was for the bars.
    painter.strokePath(path, QPen(painter.pen().color(), 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

void drawEquationPicture(QPainter &painter, const QRectF &place)
{
    painter.save();
    painter.setClipRect(place);
    painter.setPen(QPen(Qt::black, 18));
    // The brace's box ends 200 twips from the left and the lines start at 230, so a change to
    // either must keep them apart.
    drawBrace(painter, QRectF(place.left() + 30, place.top() + 50, 170, place.height() - 100));

    const std::vector<std::vector<Piece>> lines = equationLines();
    const double spacing = place.height() / 3;
    // Each baseline lies 90 below the middle of its third: a height of 1500 gives 340, 840 and
    // 1340 from the top.
    for (size_t i = 0; i < lines.size(); ++i)
        drawLine(painter, lines[i], QPointF(place.left() + 230, place.top() + spacing * (i + 0.5) + 90));
    painter.restore();
}

QString equationPictureText()
{
    QStringList spoken;
    for (const std::vector<Piece> &pieces : equationLines()) {
        QString text;
        // Subscripts join the letter before them and bars are dropped: the first line reads OA cos
        // α1 = x = (q cos α + OC) cos ε.
        for (const Piece &piece : pieces)
            text += piece.style == Style::Gap ? QStringLiteral(" ") : piece.text;
        spoken << text.simplified();
    }
    // DocumentAccessible separates paragraphs with line feeds, so the equations are joined without
    // one to stay a single paragraph.
    return spoken.join(QStringLiteral("; "));
}
