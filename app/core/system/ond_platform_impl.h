#pragma once

#include "domain/core/ond_platform.h"

namespace ondrel {

namespace ui {
class RouteStack;
}

// The application's platform layer over its root router.
class OndPlatformImpl final : public OndPlatform
{
public:
    // The router must outlive this object.
    explicit OndPlatformImpl(const ui::RouteStack& router);

    QString currentRoute() const override;

private:
    const ui::RouteStack& m_router;
};

} // namespace ondrel
