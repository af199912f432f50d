#include "docs/DocumentAccessible.h"

#include "docs/DocumentView.h"
#include "docs/EquationPicture.h"
#include "app/access/AccessibleFactory.h"

#include <algorithm>

DocumentAccessible::DocumentAccessible(DocumentView *view) : QAccessibleWidget(view, QAccessible::Document)
{
    const QRectF picture = view->layout().pictureRect();
    int last = -1;
    for (const DocumentLayout::Line &line : view->layout().lines()) {
        if (line.paragraph != last)
            m_paragraphs.push_back({QString(), line.rect});
        last = line.paragraph;
        Paragraph &paragraph = m_paragraphs.back();
        paragraph.text += line.shown;
        paragraph.twips |= line.rect;
    }
    for (Paragraph &p : m_paragraphs) {
        p.text = p.text.simplified();
        // The picture stands beside its paragraph's blanks, on the same rows.
        if (p.text.isEmpty() && p.twips.top() < picture.bottom() && picture.top() < p.twips.bottom()) {
            p.text = equationPictureText();
            p.twips = picture;
        }
    }
    // An empty paragraph is only space between the others: nothing to read.
    std::erase_if(m_paragraphs, [](const Paragraph &p) { return p.text.isEmpty(); });
    for (const Paragraph &p : m_paragraphs) {
        if (!m_text.isEmpty())
            m_text += QChar::LineFeed;
        m_starts.push_back(int(m_text.size()));
        m_text += p.text;
    }
}

void *DocumentAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString DocumentAccessible::text(QAccessible::Text t) const
{
    // The whole text too, for readers that take a document at once.
    if (t == QAccessible::Value)
        return m_text;
    return QAccessibleWidget::text(t);
}

QAccessible::State DocumentAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
}

QRect DocumentAccessible::placeOf(size_t paragraph) const
{
    // The document's twips, from its area's top-left corner, as the screen
    // has them; a line's trailing blanks may run past the area's edge.
    const auto *view = static_cast<const DocumentView *>(object());
    const QRect local = view->twipsToWidget().mapRect(m_paragraphs[paragraph].twips).toAlignedRect();
    return local.translated(view->mapToGlobal(QPoint(0, 0))) & rect();
}

QRect DocumentAccessible::characterRect(int offset) const
{
    // A character is placed no finer than its paragraph.
    if (offset < 0 || offset >= characterCount())
        return QRect();
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return placeOf(size_t(after - m_starts.begin()) - 1);
}

int DocumentAccessible::offsetAtPoint(const QPoint &point) const
{
    for (size_t i = 0; i < m_paragraphs.size(); ++i)
        if (placeOf(i).contains(point))
            return m_starts[i];
    return -1;
}

QString DocumentAccessible::text(int startOffset, int endOffset) const
{
    if (endOffset == -1)
        endOffset = characterCount();
    if (startOffset < 0 || startOffset > endOffset)
        return QString();
    return m_text.mid(startOffset, endOffset - startOffset);
}

void DocumentAccessible::setCursorPosition(int position)
{
    m_caret = std::clamp(position, 0, characterCount());
    QAccessibleTextCursorEvent moved(object(), m_caret);
    QAccessible::updateAccessibility(&moved);
}

void DocumentAccessible::install()
{
    installAccessible<DocumentView, DocumentAccessible>();
}
