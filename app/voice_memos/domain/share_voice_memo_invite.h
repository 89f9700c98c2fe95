#pragma once

#include "domain/contacts/conversation_invite.h"
#include "domain/conversations/channel.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// One entry of the people and conversation pickers: a person (`invite`) or an existing
// conversation (`conversation`); exactly one of the two is set.
struct ShareVoiceMemoInvite
{
    std::optional<ConversationInvite> invite = {};
    std::optional<Channel> conversation = {};

    static ShareVoiceMemoInvite person(ConversationInvite invite);
    static ShareVoiceMemoInvite of(Channel conversation);

    // The person's unique value, else the conversation id, else empty.
    QString uniqueValue() const;
    // The person's display name, else the conversation's name, else empty.
    QString name() const;
    // The person's picture address, else the conversation's, else empty.
    QString imageUrl() const;
    // The person's further identities; none for a conversation.
    QList<ContactIdentity> optionalIdentities() const;
    // The person's account user id (the unique value of a user-id invite without one); none for
    // a conversation.
    std::optional<QString> ondrelUserId() const;
    // A person whose first or last name is one the service made up; never a conversation.
    bool isDefaultSystemName() const;

    bool operator==(const ShareVoiceMemoInvite&) const = default;
};

} // namespace ondrel
