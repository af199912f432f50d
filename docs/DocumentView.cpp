#include "docs/DocumentView.h"

#include "docs/DocumentAccessible.h"
#include "docs/EquationPicture.h"
#include "app/access/TextPieces.h"
#include "surface/Twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

DocumentView::DocumentView(const GuidanceDocument &document, QWidget *parent) : QFrame(parent), m_layout(document)
{
    // Reached by Tab, so that the keyboard and a screen reader can stop on it;
    // it takes no clicks, and keys move only its reading caret.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A screen reader reads the document as a sighted user sees it, paragraph
    // by paragraph; the area is named after its first sentence.
    DocumentAccessible::install();
    int named = -1;
    QString first;
    for (const DocumentLayout::Line &line : m_layout.lines()) {
        if (named < 0 && !line.shown.trimmed().isEmpty())
            named = line.paragraph;
        if (line.paragraph == named)
            first += line.shown;
    }
    int start = 0, end = 0;
    setAccessibleName(textPiece(first.simplified(), 0, QAccessible::SentenceBoundary, PieceSide::At, &start, &end)
                          .trimmed());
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

void DocumentView::keyPressEvent(QKeyEvent *event)
{
    QAccessibleTextInterface *reading = QAccessible::queryAccessibleInterface(this)->textInterface();
    const QString text = reading->text(0, reading->characterCount());
    const int caret = reading->cursorPosition();
    // Where a line next to the caret's, or the caret's own, starts and ends.
    const auto line = [&](PieceSide side) {
        int start = -1, end = -1;
        textPiece(text, caret, QAccessible::LineBoundary, side, &start, &end);
        return std::pair{start, end > start && text[end - 1] == QChar::LineFeed ? end - 1 : end};
    };
    const bool whole = event->modifiers() & Qt::ControlModifier;
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Down:
        to = line(PieceSide::After).first;
        break;
    case Qt::Key_Up:
        to = line(PieceSide::Before).first;
        break;
    case Qt::Key_Right:
        to = std::min(caret + 1, int(text.size()));
        break;
    case Qt::Key_Left:
        to = std::max(caret - 1, 0);
        break;
    case Qt::Key_Home:
        to = whole ? 0 : line(PieceSide::At).first;
        break;
    case Qt::Key_End:
        to = whole ? int(text.size()) : line(PieceSide::At).second;
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    if (to >= 0)
        reading->setCursorPosition(to);
}
