#pragma once

#include <QScrollBar>

// A scroll bar that the keyboard moves as a horizontal bar does on the desktop:
// Qt 6.4's QScrollBar ignores the arrow keys even with the focus. Left, Up and
// Page Up step down; Right, Down and Page Down step up; Home and End go to the
// ends; each is one change, as a click is. A middle click acts as a left one,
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
