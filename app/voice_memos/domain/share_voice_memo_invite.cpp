#include "app/voice_memos/domain/share_voice_memo_invite.h"

namespace ondrel {

ShareVoiceMemoInvite ShareVoiceMemoInvite::person(ConversationInvite invite)
{
    return ShareVoiceMemoInvite{.invite = std::move(invite), .conversation = std::nullopt};
}

ShareVoiceMemoInvite ShareVoiceMemoInvite::of(Channel conversation)
{
    return ShareVoiceMemoInvite{.invite = std::nullopt, .conversation = std::move(conversation)};
}

QString ShareVoiceMemoInvite::uniqueValue() const
{
    if (invite) {
        return invite->uniqueValue;
    }
    return conversation ? conversation->channelGuid : QString();
}

QString ShareVoiceMemoInvite::name() const
{
    if (invite) {
        return invite->name;
    }
    return conversation ? conversation->channelName.value_or(QString()) : QString();
}

QString ShareVoiceMemoInvite::imageUrl() const
{
    if (invite) {
        return invite->imageUrl;
    }
    return conversation ? conversation->imageUrl.value_or(QString()) : QString();
}

QList<ContactIdentity> ShareVoiceMemoInvite::optionalIdentities() const
{
    return invite ? invite->optionalIdentities : QList<ContactIdentity>();
}

std::optional<QString> ShareVoiceMemoInvite::ondrelUserId() const
{
    return invite ? invite->ondrelUserId() : std::nullopt;
}

bool ShareVoiceMemoInvite::isDefaultSystemName() const
{
    return invite && invite->isDefaultSystemName();
}

} // namespace ondrel
