#include "app/core/utils/link_settings.h"

#include <atomic>

namespace ondrel {

namespace {

std::atomic<std::shared_ptr<const LinkSettings>>& linkSettingsSlot()
{
    static std::atomic<std::shared_ptr<const LinkSettings>> value{
        std::make_shared<const LinkSettings>()};
    return value;
}

} // namespace

std::shared_ptr<const LinkSettings> LinkSettings::current()
{
    return linkSettingsSlot().load();
}

void LinkSettings::install(LinkSettings settings)
{
    linkSettingsSlot().store(std::make_shared<const LinkSettings>(std::move(settings)));
}

} // namespace ondrel
