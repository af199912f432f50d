/*
 * Keeps a text, or the function that makes it, in a block that copies share, so that the first
 * read through one copy serves the others.
 */
#include "app/access/DeferredText.h"

#include <utility>

DeferredText::DeferredText(const QString &text) : m_shared(std::make_shared<Shared>(Shared{{}, text})) {}

DeferredText::DeferredText(std::function<QString()> build)
    : m_shared(std::make_shared<Shared>(Shared{std::move(build), {}}))
{
}

QString DeferredText::text() const
{
    if (!m_shared)
        return {};
    if (m_shared->build) {
        m_shared->text = m_shared->build();
        // What it captured is needed no more.
        m_shared->build = nullptr;
    }
    return m_shared->text;
}
