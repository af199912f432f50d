/*
 * Breaks each paragraph of a document into wrapped lines and fixes their places once, in the
 * constructor. Line positions are measured from the document's corner, so drawing needs no further
 * offsets. A paragraph's picture enlarges its last line, and the space so made is recorded for the
 * caller to fill.
 */
#include "docs/DocumentLayout.h"

#include "surface/DesignFace.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextCharFormat>

#include <algorithm>

namespace {

constexpr double kTwipsPerPoint = 20;

// The glyphs' own outlines, not their cells: a line is inside its area when these are.
QRectF inkOf(const QTextLine &line)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs[i]);
            // A glyph without an outline, such as a space, adds nothing, so a line of blanks gives
            // an empty rectangle.
            if (!glyph.isEmpty())
                ink = ink.united(glyph.translated(positions[i]));
        }
    }
    return ink;
}

} // namespace

// 12 points become 240 pixels, which the layout reads as 240 twips; a fractional product is cut,
// not rounded.
QFont documentFont(const QString &family, double points)
{
    QFont font(designFace(family));
    font.setPixelSize(static_cast<int>(points * kTwipsPerPoint));
    // The designed advances, not ones rounded for a screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

DocumentLayout::DocumentLayout(const GuidanceDocument &document)
{
    double top = 0;
    for (size_t index = 0; index < document.paragraphs.size(); ++index) {
        const Paragraph &paragraph = document.paragraphs[index];
        QString text; // as stored
        QString shown;
        QList<QTextLayout::FormatRange> formats;
        const PictureRun *picture = nullptr;
        for (const Run &run : paragraph.runs) {
            if (const auto *t = std::get_if<TextRun>(&run)) {
                QTextCharFormat format;
                format.setFont(documentFont(t->family, t->points));
                format.setForeground(t->color);
                // The range must be taken before the run is appended: the text's length so far is
                // where it starts.
                formats.append({static_cast<int>(text.size()), static_cast<int>(t->text.size()), format});
                text += t->text;
                // A text layout without a document ignores the capitalization of its formats.
                shown += t->capitals ? t->text.toUpper() : t->text;
            } else {
                picture = &std::get<PictureRun>(run);
            }
        }

        // The paragraph mark's size sets the default font, so a paragraph with no text still gets
        // one line of that height.
        auto layout = std::make_unique<QTextLayout>(shown, documentFont(QStringLiteral("Courier New"), paragraph.markPoints));
        layout->setFormats(formats);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout->setTextOption(option);
        layout->beginLayout();
        // Each width must be set before the next line is created, as it decides where that line
        // begins.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
            line.setLineWidth(document.columnWidth - paragraph.indent);
        layout->endLayout();

        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            double ascent = line.ascent();
            double descent = line.descent();
            const bool holdsPicture = picture && i == layout->lineCount() - 1;
            // With height 1000 and drop 300, the line reaches at least 700 above and 300 below the
            // baseline.
            if (holdsPicture) {
                ascent = std::max(ascent, double(picture->height - picture->drop));
                descent = std::max(descent, double(picture->drop));
            }
            // The text sits on the baseline the picture may have lowered: an ascent of 200 raised
            // to 700 moves the line down 500. inkOf must run after this, since glyph positions
            // include the line's.
            line.setPosition(QPointF(paragraph.indent, top + ascent - line.ascent()));
            const double baseline = top + ascent;
            const double advance = line.horizontalAdvance();
            m_lines.push_back({static_cast<int>(index), text.mid(line.textStart(), line.textLength()),
                               shown.mid(line.textStart(), line.textLength()),
                               QRectF(paragraph.indent, top, advance, ascent + descent), baseline,
                               inkOf(line)});
            if (holdsPicture)
                m_picture = QRectF(paragraph.indent + advance, baseline + picture->drop - picture->height,
                                   picture->width, picture->height);
            top += ascent + descent;
        }
        m_paragraphs.push_back(std::move(layout));
    }
}

void DocumentLayout::draw(QPainter &painter) const
{
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, QPointF(0, 0));
}
