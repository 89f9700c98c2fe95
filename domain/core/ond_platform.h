#pragma once

#include <QString>

namespace ondrel {

// What shared code asks of the platform layer of the application.
class OndPlatform
{
public:
    virtual ~OndPlatform() = default;

    // The name of the router's current route (for log lines); empty when there is none.
    virtual QString currentRoute() const = 0;
};

} // namespace ondrel
