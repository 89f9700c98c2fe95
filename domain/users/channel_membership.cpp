#include "domain/users/channel_membership.h"

namespace ondrel {

namespace {

constexpr EnumTable<CollaboratorStatus, 4> kFeedStatusTexts{{
    {CollaboratorStatus::active, "active"},
    {CollaboratorStatus::userLeft, "user_left"},
    {CollaboratorStatus::removedFromChannel, "removed_from_channel"},
    {CollaboratorStatus::removedFromWorkspace, "removed_from_workspace"},
}};

} // namespace

CollaboratorStatus ChannelMembership::statusFromFeed(QStringView status)
{
    if (auto byText = enumFromText(kFeedStatusTexts, status)) {
        return *byText;
    }
    const auto byName = enumFromText(kCollaboratorStatusNames, status);
    return byName.value_or(CollaboratorStatus::unknown);
}

} // namespace ondrel
