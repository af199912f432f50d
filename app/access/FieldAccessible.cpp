/*
 * Answers assistive technology straight from the QLineEdit, keeping no copy of its text, cursor or
 * selection. Offsets count QString positions from 0, and an end offset is exclusive. Every edit of
 * a part of the text goes through replaceText, which sets the whole text anew; setText replaces
 * the value outright. Both leave a read-only field unchanged.
 */
#include "app/access/FieldAccessible.h"

#include "app/access/AccessibleFactory.h"

#include <QFontMetrics>
#include <QLineEdit>

FieldAccessible::FieldAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void FieldAccessible::install()
{
    installAccessible<QLineEdit, FieldAccessible>();
}

QLineEdit *FieldAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(object());
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each base class has its own address within the object, and a void pointer forgets its type:
    // the cast must name the very interface asked for.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? lineEdit()->text() : QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // QLineEdit::setText works on a read-only field too, so the refusal has to be made here.
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !lineEdit()->isReadOnly();
    s.readOnly = lineEdit()->isReadOnly();
    s.selectableText = true;
    return s;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

int FieldAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

QRect FieldAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    // At the text's end there is no character to measure.
    if (character.isEmpty())
        return QRect();
    // From the caret's own rectangle, so that a scrolled text is measured where it shows.
    const QFontMetrics metrics(lineEdit()->font());
    const QString all = lineEdit()->text();
    const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret stands at the cursor, so the character lies away from it by the difference of the
    // two text widths. With characters 8 wide, the cursor at 5 and the caret at 42, offset 2 is at
    // 42 + 16 - 40 = 18.
    const int x = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(lineEdit()->cursorPosition()));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(character), caret.height());
    return local.translated(lineEdit()->mapToGlobal(QPoint(0, 0)));
}

int FieldAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A field has at most one selection, of index 0; for anything else both offsets stay 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void FieldAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 2 to 5 select 3 characters.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return int(lineEdit()->text().size());
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its cursor in view. Going to the end first and the start last
    // makes sure that the start shows, even when the whole does not fit. The cursor stays at
    // startIndex.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    // An empty range replaces nothing, so the text goes in before the character at offset, or at
    // the end if offset is the length.
    replaceText(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (lineEdit()->isReadOnly() || startOffset < 0 || startOffset > endOffset)
        return;
    QString all = lineEdit()->text();
    // In "abcdef", replacing 1 to 4 with "X" gives "aXef". Setting the whole text also moves the
    // cursor to the end and clears the selection and the undo history.
    lineEdit()->setText(all.replace(startOffset, endOffset - startOffset, text));
}
