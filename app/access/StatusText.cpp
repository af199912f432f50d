/*
 * Keeps an invisible status widget matched to its parent's area: the constructor takes the
 * parent's rectangle, the event filter follows its resizes, and setText() stores a text before
 * announcing the changed name.
 */
#include "app/access/StatusText.h"

#include "app/access/AccessibleFactory.h"

#include <QEvent>

StatusText::StatusText(QWidget *parent) : QWidget(parent)
{
    installAccessible<StatusText, TextNamedAccessible<StatusText, QAccessible::StatusBar>>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent must not be null: it is dereferenced here and again below.
    setGeometry(parent->rect());
    lower();
    parent->installEventFilter(this);
}

void StatusText::setText(const DeferredText &text)
{
    m_text = text;
    // The event a new name sends; the text is built only if a reader asks.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

bool StatusText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
