#pragma once

#include "domain/messages/message.h"

namespace ondrel {

// One user's dealings with one message.
struct MessageInteraction
{
    QString messageId = {};
    QString userId = {};
    double heardMs = 0.0;
    bool isNotified = false;
    QStringList reactionIds = {};
    std::optional<QString> name = {};
    bool isListening = false;

    // How much of a message of `durationMs` the user heard, 0 to 100; above 95 counts as all.
    double heardPercentage(qint64 durationMs) const;

    // Everything but the name.
    bool operator==(const MessageInteraction& other) const;
    json::Json toJson() const;
    // "messageId", "userId", "heardMs" and "isNotified" are required.
    static Result<MessageInteraction> fromJson(const json::Json& value);
};

// The answer of the message-interactions query.
struct MessageInteractionData
{
    Message message = {};
    QList<MessageInteraction> interactions = {};
};

} // namespace ondrel
