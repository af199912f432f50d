#pragma once

#include <QString>

#include <functional>
#include <memory>

// A text for assistive technology that is built the first time something
// reads it, and kept. A screen reader reads what it is told as soon as it
// hears of it; where none runs, nothing ever reads it, and a text built at
// each change would be work for no one. Copies share the text, built once.
class DeferredText
{
public:
    DeferredText() = default;
    // A text already at hand.
    DeferredText(const QString &text);
    // A text that `build` makes when first read; it must capture what it tells.
    explicit DeferredText(std::function<QString()> build);

    QString text() const;

private:
    struct Shared
    {
        std::function<QString()> build;
        QString text;
    };
    std::shared_ptr<Shared> m_shared;
};
