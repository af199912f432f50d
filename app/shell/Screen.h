#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class Announcement;
class QScreen;

// Each screen keeps its controls and values to itself (in private bases,
// FormNControls and FormNValues); the tests reach them through this friend
// of every screen (tests/support/Inside.h), the other screens through the shell.
struct ScreenInside;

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
    bool isOpen() const { return m_content && isVisible(); }
    // Builds the controls if the window is not open yet, then shows it.
    void open();
    // Shows the open window as designed if it was minimised, raises it and
    // gives it the keyboard focus.
    void bringToFront();

    // The window system destroyed the window behind the program's back: the
    // screen closes as through its frame, and opens again in a new window.
    void windowDestroyed();

    // The screen's main work, run each time it becomes the program's active screen.
    virtual void Form_Activate() {}

protected:
    virtual void buildControls() = 0;
    // The parent of every control the screen builds: it fills the inner area,
    // and it and all it holds go when the window closes.
    QWidget *content() const { return m_content; }
    // A widget that fills the whole inner area beneath the controls.
    void setFillWidget(QWidget *fill);
    // The order in which Tab and Shift+Tab move the keyboard focus; the first
    // control takes the focus when the window opens.
    void setFocusOrder(const QList<QWidget *> &order);
    // Tells assistive technology at once, wherever the keyboard focus is, what just happened.
    void announce(const QString &text);

    bool focusNextPrevChild(bool next) override;

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the window maximised or normal, as the screen was designed.
    enum class Showing { Opened, Again };
    void showInDesignState(Showing showing);
    // Hides the window and shows it again, for a compositor that brings a
    // window to the front only when it maps it.
    void mapAnew();
    // Keeps the window within the screens, so that no window manager or
    // other program can make it, and its backing store, any larger; fixes
    // its size under a window manager that tiles.
    void limitToScreens();
    // Keeps the limit in step with the screen the window is on, which may
    // grow or shrink while it is open (a browser window resized, a display
    // changed).
    void followScreen(QScreen *screen);
    // The frame the window manager puts around the program's windows, where
    // one is known already.
    static QMargins windowFrame();
    // Deletes the controls of a window that closed; see Screen.cpp.
    void retire(QWidget *content);

    QSize m_innerTwips;
    // Its size when not maximised, within the screens.
    QSize m_restored;
    bool m_maximised;
    bool m_watchingWindow = false;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_fill;
    QPointer<Announcement> m_announcement;
    QList<QWidget *> m_focusOrder;
    QMetaObject::Connection m_screenSize;
};
