#include "domain/users/profile_settings.h"

#include <atomic>

namespace ondrel {

namespace {

std::atomic<std::shared_ptr<const ProfileSettings>>& slot()
{
    static std::atomic<std::shared_ptr<const ProfileSettings>> value{
        std::make_shared<const ProfileSettings>()};
    return value;
}

} // namespace

std::shared_ptr<const ProfileSettings> ProfileSettings::current()
{
    return slot().load();
}

void ProfileSettings::install(ProfileSettings settings)
{
    slot().store(std::make_shared<const ProfileSettings>(std::move(settings)));
}

} // namespace ondrel
