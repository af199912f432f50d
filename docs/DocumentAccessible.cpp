#include "docs/DocumentAccessible.h"

#include "docs/DocumentView.h"
#include "docs/EquationPicture.h"
#include "app/access/AccessibleFactory.h"

#include <algorithm>

namespace {

class ParagraphAccessible : public QAccessibleInterface
{
public:
    ParagraphAccessible(DocumentAccessible *document, QString text, QRectF twips, QAccessible::Role role)
        : m_document(document), m_text(std::move(text)), m_twips(twips), m_role(role)
    {
    }

    bool isValid() const override { return m_document->isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_document->window(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_document; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    QRect rect() const override
    {
        // The document's twips, from its area's top-left corner, as the screen
        // has them; a line's trailing blanks may run past the area's edge.
        const auto *view = static_cast<const DocumentView *>(m_document->object());
        const QRect local = view->twipsToWidget().mapRect(m_twips).toAlignedRect();
        return local.translated(view->mapToGlobal(QPoint(0, 0))) & m_document->rect();
    }

private:
    DocumentAccessible *m_document;
    QString m_text;
    QRectF m_twips;
    QAccessible::Role m_role;
};

} // namespace

DocumentAccessible::DocumentAccessible(DocumentView *view) : QAccessibleWidget(view, QAccessible::Document)
{
    const QRectF picture = view->layout().pictureRect();
    for (const DocumentLayout::Line &line : view->layout().lines()) {
        if (m_paragraphs.empty() || m_paragraphs.back().index != line.paragraph)
            m_paragraphs.push_back({line.paragraph, QString(), line.rect, QAccessible::StaticText});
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
            p.role = QAccessible::Graphic;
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

DocumentAccessible::~DocumentAccessible()
{
    for (QAccessible::Id id : m_children)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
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

int DocumentAccessible::childCount() const
{
    return int(m_paragraphs.size());
}

QAccessibleInterface *DocumentAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    m_children.resize(m_paragraphs.size());
    QAccessible::Id &id = m_children[size_t(index)];
    if (!id) {
        const Paragraph &p = m_paragraphs[size_t(index)];
        id = QAccessible::registerAccessibleInterface(
            new ParagraphAccessible(const_cast<DocumentAccessible *>(this), p.text, p.twips, p.role));
    }
    return QAccessible::accessibleInterface(id);
}

int DocumentAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < int(m_children.size()); ++i)
        if (m_children[size_t(i)] && QAccessible::accessibleInterface(m_children[size_t(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface *DocumentAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (child(i)->rect().contains(x, y))
            return child(i);
    return nullptr;
}

QRect DocumentAccessible::characterRect(int offset) const
{
    // A character is placed no finer than its paragraph.
    if (offset < 0 || offset >= characterCount())
        return QRect();
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return child(int(after - m_starts.begin()) - 1)->rect();
}

int DocumentAccessible::offsetAtPoint(const QPoint &point) const
{
    const int paragraph = indexOfChild(childAt(point.x(), point.y()));
    return paragraph < 0 ? -1 : m_starts[size_t(paragraph)];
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
