#include "app/Message.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, QApplication::activeWindow());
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

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}
