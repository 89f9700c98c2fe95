#include "domain/conversations/public_conversation.h"

namespace ondrel {

bool PublicConversation::operator==(const PublicConversation& other) const
{
    return channel == other.channel && channelName == other.channelName &&
           workspaceName == other.workspaceName && visibility == other.visibility &&
           users == other.users && attachments == other.attachments &&
           workspaceImageUrl == other.workspaceImageUrl && workspaceRole == other.workspaceRole &&
           channelType == other.channelType && description == other.description &&
           createdAt == other.createdAt && channelImageUrl == other.channelImageUrl;
}

} // namespace ondrel
