#pragma once

#include "app/access/DeferredText.h"

#include <QWidget>

// Tells assistive technology, as a notification that a screen reader speaks
// at once wherever the keyboard focus is, what just happened on the screen.
// It takes no room, no focus and no clicks, and shows nothing.
class Announcement : public QWidget
{
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);

    void announce(const DeferredText &text);
    // What it last said, its accessible name.
    QString text() const { return m_text.text(); }

private:
    DeferredText m_text;
};
