#include "app/core/system/ond_platform_impl.h"

#include "platform/ui/route_stack.h"

namespace ondrel {

OndPlatformImpl::OndPlatformImpl(const ui::RouteStack& router) : m_router(router) {}

QString OndPlatformImpl::currentRoute() const
{
    return m_router.current();
}

} // namespace ondrel
