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
    // by paragraph; its screen names it.
    DocumentAccessible::install();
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
    // Where a word starts: the next one's, or the one the caret is in or after, as a text area moves.
    const auto word = [&](PieceSide side) {
        int start = -1, end = -1;
        textPiece(text, caret, QAccessible::WordBoundary, side, &start, &end);
        return start;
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
        if (!whole)
            to = std::min(caret + 1, int(text.size()));
        else if ((to = word(PieceSide::After)) < 0)
            to = int(text.size());
        break;
    case Qt::Key_Left:
        if (!whole)
            to = std::max(caret - 1, 0);
        else if ((to = word(PieceSide::At)) < 0 || to == caret)
            to = std::max(word(PieceSide::Before), 0);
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
