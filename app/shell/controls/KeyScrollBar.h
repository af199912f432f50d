#pragma once

#include <QScrollBar>

// A scroll bar that the keyboard moves as a horizontal bar does on the desktop.
// Qt 6.4's QScrollBar moves a focused horizontal bar the wrong way: its inverted
// controls, meant for Page Up and Down, turn Left into a step up and Right into
// a step down. Here Left, Up and Page Up step down; Right, Down and Page Down
// step up; Home and End go to the ends; each is one change, as a click is. A middle click acts as a left one,
// so that in the trough it steps rather than jumps.
class KeyScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    KeyScrollBar(Qt::Orientation orientation, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
