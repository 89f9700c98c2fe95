#include "domain/workspaces/short_link_settings.h"

#include <atomic>

namespace ondrel {

namespace {

std::atomic<std::shared_ptr<const ShortLinkSettings>>& slot()
{
    static std::atomic<std::shared_ptr<const ShortLinkSettings>> value{
        std::make_shared<const ShortLinkSettings>()};
    return value;
}

} // namespace

std::shared_ptr<const ShortLinkSettings> ShortLinkSettings::current()
{
    return slot().load();
}

void ShortLinkSettings::install(ShortLinkSettings settings)
{
    slot().store(std::make_shared<const ShortLinkSettings>(std::move(settings)));
}

} // namespace ondrel
