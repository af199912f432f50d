#pragma once

#include "app/access/DeferredText.h"

#include <QWidget>

// A status bar that shows nothing and covers its parent: what a screen
// reader's read-status-bar command speaks, and its flat review finds over the
// parent, at any time, wherever the keyboard focus is. It takes no focus and
// no clicks, and lies beneath its parent's other children.
class StatusText : public QWidget
{
    Q_OBJECT
public:
    explicit StatusText(QWidget *parent);

    void setText(const DeferredText &text);
    // What it says, its accessible name.
    QString text() const { return m_text.text(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DeferredText m_text;
};
