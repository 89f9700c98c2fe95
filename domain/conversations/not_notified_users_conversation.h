#pragma once

#include "domain/messages/message_extras.h"

#include <QList>
#include <QString>

namespace ondrel {

// The people a conversation may not notify.
struct NotNotifiedUsersConversation
{
    QString conversationId = {};
    QString conversationName = {};
    QString creatorName = {};
    QList<UsersNotAllowedReceiveNotifications> users = {};

    bool operator==(const NotNotifiedUsersConversation&) const = default;
};

} // namespace ondrel
