/*
 * Turns key presses into slider actions and lets the base class handle mouse events rewritten so
 * that the middle button reads as the left. Press, move and release all go through asLeftButton(),
 * so that the base class sees one consistent left-button drag.
 */
#include "app/shell/controls/KeyScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The same event with the middle button read as the left one.
QMouseEvent asLeftButton(const QMouseEvent &event)
{
    // Other held buttons stay: middle and right together become left and right.
    const auto left = [](Qt::MouseButtons buttons) {
        return buttons & Qt::MiddleButton ? (buttons & ~Qt::MiddleButton) | Qt::LeftButton : buttons;
    };
    // Mapped apart from the held buttons, since on release the middle button is named here but no
    // longer among them. A move carries NoButton, which passes through.
    const Qt::MouseButton button = event.button() == Qt::MiddleButton ? Qt::LeftButton : event.button();
    return QMouseEvent(event.type(), event.position(), event.scenePosition(), event.globalPosition(), button,
                       left(event.buttons()), event.modifiers(), event.pointingDevice());
}

} // namespace

KeyScrollBar::KeyScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    // QScrollBar takes no focus by default, and without it no keys would arrive here.
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        // Keys without an action here keep the base class's handling.
        QScrollBar::keyPressEvent(event);
    }
}

void KeyScrollBar::mousePressEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mousePressEvent(&left);
}

void KeyScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseMoveEvent(&left);
}

void KeyScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseReleaseEvent(&left);
}
