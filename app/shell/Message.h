#pragma once

#include <QString>

#include <functional>

// The program's title, shown on its message boxes only.
inline const QString kProgramTitle = QStringLiteral("Toro ellittico");

// A modal box with the text, one OK button and no icon; returns once closed.
void ShowMessage(const QString &text);

// Where messages go: the real box by default. Tests put a sink of their own
// here to read each text without a box blocking; an empty function restores the box.
using MessageSink = std::function<void(const QString &)>;
void setMessageSink(MessageSink sink);
