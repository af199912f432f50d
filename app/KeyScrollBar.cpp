/*
 * Turns key presses into slider actions and leaves the other keys to QScrollBar.
 */
#include "app/KeyScrollBar.h"

#include <QKeyEvent>

KeyScrollBar::KeyScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::keyPressEvent(QKeyEvent *event)
{
    // The same for both orientations: with a single step of 1, a bar at 5 goes to 6 on Up or
    // Right. At an end of the range a further step changes nothing.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
    }
}
