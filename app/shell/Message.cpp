#include "app/shell/Message.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

void showBox(const QString &text)
{
    const QPointer<QWidget> over = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, over);
    // Some desktop themes put an icon on every dialog button.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
    // The keyboard goes back to the window the box stood over: not every
    // window manager gives it back by itself (weston's, to XWayland windows).
    if (over && over->isVisible())
        over->activateWindow();
}

MessageSink &sink()
{
    static MessageSink current;
    return current;
}

} // namespace

void ShowMessage(const QString &text)
{
    if (sink())
        sink()(text);
    else
        showBox(text);
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}
