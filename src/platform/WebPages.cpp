/*
 * Holds one process-wide page factory in a function-local static; make() forwards to it and yields
 * nullptr until setFactory() runs.
 */
#include "platform/WebPages.h"

namespace WebPages {

namespace {
Factory& installed()
{
    static Factory factory;
    return factory;
}
} // namespace

void setFactory(Factory factory)
{
    installed() = std::move(factory);
}

Screen* make(const QUrl& url, const QString& title)
{
    return installed() ? installed()(url, title) : nullptr;
}

} // namespace WebPages
