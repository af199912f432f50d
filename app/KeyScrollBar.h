#pragma once

#include <QScrollBar>

// A scroll bar that the keyboard moves: Qt 6.4's QScrollBar ignores the arrow
// keys even with the focus. Left and Right (Down and Up) step by one, Page Up and
// Page Down by a page, Home and End go to the ends; each is one change, as a click is.
class KeyScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    KeyScrollBar(Qt::Orientation orientation, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
