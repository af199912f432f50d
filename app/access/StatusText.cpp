#include "app/access/StatusText.h"

#include "app/access/AccessibleFactory.h"

#include <QEvent>

StatusText::StatusText(QWidget *parent) : QWidget(parent)
{
    installAccessible<StatusText, RoleAccessible<QAccessible::StatusBar>>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    lower();
    parent->installEventFilter(this);
}

void StatusText::setText(const QString &text)
{
    setAccessibleName(text);
}

bool StatusText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
