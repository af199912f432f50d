#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>

// Whether an open screen shows its controls: every screen has at least one
// button, and the controls of a window that closed are hidden until they go.
inline bool showsItsControls(const QWidget &screen)
{
    const QList<QAbstractButton *> buttons = screen.findChildren<QAbstractButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [&screen](const QAbstractButton *button) { return button->isVisibleTo(&screen); });
}
