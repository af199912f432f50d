#pragma once

#include <QPushButton>

// A push button whose caption wraps at spaces, centred, when the button is tall
// enough for more than one line: designed captions rely on that, blanks and all.
// Return and Enter press it when it has the focus, as Space does.
class CaptionButton : public QPushButton
{
    Q_OBJECT
public:
    CaptionButton(const QString &caption, QWidget *parent);

    // A background of its own, as some screens give their buttons.
    void setBackColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
