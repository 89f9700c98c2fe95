#include "app/core/utils/refresh_provider.h"

#include "platform/ui/scope.h"

namespace ondrel {

RefreshProvider* RefreshProvider::of(const QWidget* widget)
{
    return ui::Scope::find<RefreshProvider>(widget);
}

} // namespace ondrel
