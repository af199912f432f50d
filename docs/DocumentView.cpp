#include "docs/DocumentView.h"

#include "app/Twips.h"
#include "docs/EquationPicture.h"

#include <QPainter>

DocumentView::DocumentView(const GuidanceDocument &document, QWidget *parent) : QFrame(parent), m_layout(document)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
    painter.translate(inside.topLeft());
    const double scale = twipsToPixels(1, this);
    painter.scale(scale, scale);
    m_layout.draw(painter);
    if (!m_layout.pictureRect().isEmpty())
        drawEquationPicture(painter, m_layout.pictureRect());
}
