#pragma once

#include <QAccessibleWidget>

// Gives every widget of type W (and of its subclasses) the accessible
// interface I, made from the widget; installed once per pair, before the first
// such widget is read. Keyed on the type, not on a class name, which a rename
// would silently leave behind.
template <class W, class I>
void installAccessible()
{
    static const bool installed =
        (QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
             if (auto *widget = qobject_cast<W *>(object))
                 return new I(widget);
             return nullptr;
         }),
         true);
    Q_UNUSED(installed);
}

// Qt's own reading of a widget, in the role R; a point is asked of its
// children topmost first, as the screen stacks them (Qt asks the bottom one
// first, so a child beneath the others would answer for all of them).
template <QAccessible::Role R>
class RoleAccessible : public QAccessibleWidget
{
public:
    explicit RoleAccessible(QWidget *widget) : QAccessibleWidget(widget, R) {}

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *c = child(i);
            if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
};

// A widget of the role R named by its own text(), which may be built only
// when read.
template <class W, QAccessible::Role R>
class TextNamedAccessible : public RoleAccessible<R>
{
public:
    explicit TextNamedAccessible(QWidget *widget) : RoleAccessible<R>(widget) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const W *>(this->widget())->text() : RoleAccessible<R>::text(t);
    }
};
