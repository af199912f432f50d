/*
 * Hands a message to the sink if one is set, and otherwise shows it in a modal box that holds the
 * caller until it is closed.
 */
#include "app/Message.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

void showBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    // Some desktop themes put an icon on every dialog button.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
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

// An empty sink brings the box back.
void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}
