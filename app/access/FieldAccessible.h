#pragma once

#include "app/access/TextPieces.h"

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology finds in a one-line text field: Qt's own reading
// of a field, but with its text read as a PiecedTextInterface: Qt 6.4's own
// search never returns for a word asked at the text's end, and its attribute
// runs are empty.
class FieldAccessible : public QAccessibleWidget, public PiecedTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit *edit);

    // Installs, once, the factory that gives every text field of the program
    // this interface; called before the first field is made.
    static void install();

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    void addSelection(int startOffset, int endOffset) override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *lineEdit() const;
};
