#pragma once

#include <QString>

namespace ondrel {

// Custom events of the deep-link attribution service (first messages and the like).
class DeepLinkService
{
public:
    virtual ~DeepLinkService() = default;

    // Whether custom events are tracked at all on this installation.
    virtual bool tracksCustomEvents() const = 0;
    virtual void trackCustomEvent(const QString& name) = 0;
};

} // namespace ondrel
