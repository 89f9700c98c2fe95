#include "domain/attachments/attachment_link_settings.h"

#include <atomic>

namespace ondrel {

namespace {

std::atomic<std::shared_ptr<const AttachmentLinkSettings>>& slot()
{
    static std::atomic<std::shared_ptr<const AttachmentLinkSettings>> value{
        std::make_shared<const AttachmentLinkSettings>()};
    return value;
}

} // namespace

std::shared_ptr<const AttachmentLinkSettings> AttachmentLinkSettings::current()
{
    return slot().load();
}

void AttachmentLinkSettings::install(AttachmentLinkSettings settings)
{
    slot().store(std::make_shared<const AttachmentLinkSettings>(std::move(settings)));
}

} // namespace ondrel
