#pragma once

#include "docs/GuidanceDocument.h"

#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

// A document laid out at natural size, in twips from the top-left corner of
// its area: fonts are sized at 20 pixels to the point, so one pixel of the
// layout is one twip.
class DocumentLayout
{
public:
    explicit DocumentLayout(const GuidanceDocument &document);

    struct Line
    {
        int paragraph;
        QString text;  // as stored, before capitals are applied
        QString shown; // as drawn
        QRectF rect;   // from the line's start to its advance, trailing blanks included; its full height
        double baseline;
        QRectF inkRect; // where its glyphs' outlines reach
    };
    const std::vector<Line> &lines() const { return m_lines; }
    // The inline picture's place, or an empty rectangle when the document has none.
    QRectF pictureRect() const { return m_picture; }

    // Draws the text in twips; the picture's place is left to the caller.
    void draw(QPainter &painter) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    std::vector<Line> m_lines;
    QRectF m_picture;
};

// A font of the documents, in the family standing for its design face
// (designFace), at its natural size in twips.
QFont documentFont(const QString &family, double points);
