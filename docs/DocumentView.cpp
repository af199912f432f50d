#include "docs/DocumentView.h"

#include "docs/DocumentAccessible.h"
#include "docs/EquationPicture.h"
#include "surface/Twips.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

DocumentView::DocumentView(const GuidanceDocument &document, QWidget *parent) : QFrame(parent), m_layout(document)
{
    // Reached by Tab, so that the keyboard and a screen reader can stop on it;
    // it takes no keys and no clicks.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A screen reader reads the document as a sighted user sees it, paragraph
    // by paragraph; the area is named after its first line.
    static const bool readable = (DocumentAccessible::install(), true);
    Q_UNUSED(readable);
    for (const DocumentLayout::Line &line : m_layout.lines())
        if (!line.shown.trimmed().isEmpty()) {
            setAccessibleName(line.shown.trimmed());
            break;
        }
}

QTransform DocumentView::twipsToWidget() const
{
    const double scale = twipsToPixels(1, this);
    return QTransform::fromTranslate(contentsRect().left(), contentsRect().top()).scale(scale, scale);
}

void DocumentView::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Clipped to the whole area: a descender of the last line may touch the border.
    const QRect inside = contentsRect();
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(twipsToWidget());
    m_layout.draw(painter);
    if (!m_layout.pictureRect().isEmpty())
        drawEquationPicture(painter, m_layout.pictureRect());
    if (hasFocus()) {
        painter.resetTransform();
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inside;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
