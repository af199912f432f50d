#pragma once

#include <QAccessible>
#include <QString>

// The pieces of a text that assistive technology asks for by offset: a
// character, a word with the blanks after it, a sentence, a line with its
// line feed. Qt 6.4's own answer (QAccessibleTextInterface::textAtOffset)
// never returns for a word or a sentence asked at the text's end; this one
// always does. An offset of -1 is the text's end; a piece that does not exist
// is an empty text with both offsets -1.
enum class PieceSide { Before, At, After };

QString textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, PieceSide side,
                  int *startOffset, int *endOffset);

// A text interface whose pieces textPiece() finds in its whole text, and
// whose text is one run of attributes, none in particular: Qt 6.4's own runs
// are empty, and a screen reader then cuts the text it speaks.
class PiecedTextInterface : public QAccessibleTextInterface
{
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
};
