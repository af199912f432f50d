#pragma once

#include "app/access/TextPieces.h"

#include <QAccessibleWidget>

class DocumentView;

// What a screen reader finds in a document area: a read-only document whose
// children are its paragraphs, in order, each as static text at its place on
// the screen, so that it can be read paragraph by paragraph; the equations'
// picture is a graphic named by the equations written out. The same text is
// offered as text too, one line to a paragraph, with a reading caret that
// the arrow keys move (DocumentView), so that a reader's "read all" and its
// line by line reading work as in any document.
class DocumentAccessible : public QAccessibleWidget, public PiecedTextInterface
{
public:
    explicit DocumentAccessible(DocumentView *view);
    ~DocumentAccessible() override;

    void *interface_cast(QAccessible::InterfaceType t) override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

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
    struct Paragraph
    {
        int index;     // in the document
        QString text;  // its lines as shown, joined, or what its picture shows
        QRectF twips;  // where its lines lie in the document
        QAccessible::Role role;
    };
    std::vector<Paragraph> m_paragraphs;
    // The paragraphs' texts, each ended by a line feed but the last, and where each starts in it.
    QString m_text;
    std::vector<int> m_starts;
    int m_caret = 0;
    // Made on first request and kept registered while the document lives.
    mutable std::vector<QAccessible::Id> m_children;
};
