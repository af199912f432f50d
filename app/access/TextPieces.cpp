/*
 * Cuts a text into pieces of one kind and picks the one before, at or after an offset.
 * pieceStarts() lists where the pieces begin, and textPiece() finds the offset in that list, steps
 * to the wanted neighbour and copies it out. The interface's three lookups pass their whole text
 * through it, so nothing is cached between calls and offsets always refer to the text as it is
 * now.
 */
#include "app/access/TextPieces.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Where each piece of that kind starts, in order; the first starts at 0.
std::vector<int> pieceStarts(const QString &text, QAccessible::TextBoundaryType boundary)
{
    std::vector<int> starts{0};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        // A line feed belongs to the line it ends: "ab\ncd" gives 0 and 3. One that ends the text
        // opens a last, empty line, so "ab\n" gives 0 and 3 too.
        for (int at = text.indexOf(QChar::LineFeed); at >= 0 && at + 1 <= text.size();
             at = text.indexOf(QChar::LineFeed, at + 1))
            starts.push_back(at + 1);
        return starts;
    }
    const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                      : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
    // For words and sentences only boundaries where an item starts are kept, so blanks stay with
    // the word before: "one two" gives 0 and 4, not 3.
    QTextBoundaryFinder finder(type, text);
    // Each step moves forward or ends at -1: the loop always ends.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        if (type == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            starts.push_back(int(at));
    return starts;
}

} // namespace

QString textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, PieceSide side,
                  int *startOffset, int *endOffset)
{
    *startOffset = *endOffset = -1;
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return QString();
    // The whole text is a single piece with no neighbours.
    if (boundary == QAccessible::NoBoundary) {
        if (side != PieceSide::At)
            return QString();
        *startOffset = 0;
        *endOffset = length;
        return text;
    }
    const std::vector<int> starts = pieceStarts(text, boundary);
    // The piece that holds the offset; at the end of the text the last one,
    // except for characters, where the end holds none.
    long at = long(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    // One past the last piece, so that Before still finds the last character: in "ab" at offset 2,
    // Before gives "b" and At gives nothing.
    if (boundary == QAccessible::CharBoundary && offset == length)
        at = long(starts.size());
    const long wanted = at + (side == PieceSide::Before ? -1 : side == PieceSide::After ? 1 : 0);
    // The list of starts holds 0 even for an empty text, hence the separate test of the length.
    if (length == 0 || wanted < 0 || wanted >= long(starts.size()))
        return QString();
    *startOffset = starts[size_t(wanted)];
    *endOffset = size_t(wanted) + 1 < starts.size() ? starts[size_t(wanted) + 1] : length;
    // In "one two" offset 3 falls in piece 0, returned as "one " with offsets 0 and 4.
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QString PiecedTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    return textPiece(text(0, characterCount()), offset, boundaryType, PieceSide::Before, startOffset, endOffset);
}

QString PiecedTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    return textPiece(text(0, characterCount()), offset, boundaryType, PieceSide::After, startOffset, endOffset);
}

QString PiecedTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return textPiece(text(0, characterCount()), offset, boundaryType, PieceSide::At, startOffset, endOffset);
}

QString PiecedTextInterface::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
