#pragma once

#include "app/access/TextPieces.h"

#include <QAccessibleWidget>

class DocumentView;

// What a screen reader finds in a document area: a read-only document whose
// text is its paragraphs as a sighted user sees them, one line to a
// paragraph, the equations' picture written out, each placed where its
// paragraph shows; a reading caret that the arrow keys move (DocumentView)
// lets a reader's "read all", its line and word reading and its review work
// as in any document. The paragraphs are not children as well: a reader's
// review would read each twice.
class DocumentAccessible : public QAccessibleWidget, public PiecedTextInterface
{
public:
    explicit DocumentAccessible(DocumentView *view);

    void *interface_cast(QAccessible::InterfaceType t) override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void addSelection(int, int) override {}
    int cursorPosition() const override { return m_caret; }
    QRect characterRect(int offset) const override;
    int selectionCount() const override { return 0; }
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    QString text(int startOffset, int endOffset) const override;
    void removeSelection(int) override {}
    // Moves the reading caret and tells assistive technology where it went.
    void setCursorPosition(int position) override;
    void setSelection(int, int, int) override {}
    int characterCount() const override { return int(m_text.size()); }
    void scrollToSubstring(int, int) override {}

    // Installs, once, the factory that gives every document area this interface.
    static void install();

private:
    // Where the paragraph's lines (or its picture) show on the screen.
    QRect placeOf(size_t paragraph) const;

    struct Paragraph
    {
        QString text;  // its lines as shown, joined, or what its picture shows
        QRectF twips;  // where its lines lie in the document
    };
    std::vector<Paragraph> m_paragraphs;
    // The paragraphs' texts, each ended by a line feed but the last, and where each starts in it.
    QString m_text;
    std::vector<int> m_starts;
    int m_caret = 0;
};
