#pragma once

#include <QSize>
#include <QWidget>

// One top-level screen of the program. The instance lives for the whole run and
// keeps its values; its controls exist while its window is open and are built
// afresh, at their design contents, each time the window opens.
class Screen : public QWidget
{
    Q_OBJECT
public:
    // The inner size is in twips, the size a maximised screen restores to.
    Screen(const QString &title, QSize innerTwips, bool maximised);

    // Open from the moment its controls are built until its window closes;
    // a window on its way out counts as closed already.
    bool isOpen() const { return m_built && isVisible(); }
    // Builds the controls if the window is not open yet, then shows it.
    void open();
    // Raises the open window and gives it the keyboard focus.
    void bringToFront();
    // Whether the open window has been exposed at least once, and so has its final size.
    bool hasBeenExposed() const { return m_exposed; }

    // The window system destroyed the window behind the program's back: the
    // screen closes as through its frame, and opens again in a new window.
    void windowDestroyed();

    // The screen's main work, run each time it becomes the program's active screen.
    virtual void Form_Activate() {}

protected:
    virtual void buildControls() = 0;
    // A widget that fills the whole inner area beneath the controls.
    void setFillWidget(QWidget *fill);
    // The order in which Tab and Shift+Tab move the keyboard focus; the first
    // control takes the focus when the window opens.
    void setFocusOrder(const QList<QWidget *> &order);

    bool focusNextPrevChild(bool next) override;

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the window maximised or normal, as the screen was designed.
    void showInDesignState();

    QSize m_innerTwips;
    bool m_maximised;
    bool m_built = false;
    bool m_exposed = false;
    bool m_watchingWindow = false;
    QWidget *m_fill = nullptr;
    QList<QWidget *> m_focusOrder;
};
