#include "data/messages/send_queue/send_queue_types.h"

namespace ondrel {

const EnumTable<MessageSendOutcome, 2> kMessageSendOutcomeNames{{
    {MessageSendOutcome::delivered, "delivered"},
    {MessageSendOutcome::givenUp, "givenUp"},
}};

const EnumTable<MessageSendFailureReason, 6> kMessageSendFailureReasonNames{{
    {MessageSendFailureReason::messageNotFound, "messageNotFound"},
    {MessageSendFailureReason::messageNotStarted, "messageNotStarted"},
    {MessageSendFailureReason::messagePathNotFound, "messagePathNotFound"},
    {MessageSendFailureReason::messageBytesNotFound, "messageBytesNotFound"},
    {MessageSendFailureReason::messageWrongType, "messageWrongType"},
    {MessageSendFailureReason::noConnectionWithServer, "noConnectionWithServer"},
}};

const EnumTable<SendGate, 2> kSendGateNames{{
    {SendGate::breakerOpen, "breakerOpen"},
    {SendGate::awaitingReauth, "awaitingReauth"},
}};

QString describe(SendGate gate)
{
    switch (gate) {
    case SendGate::breakerOpen:
        return QStringLiteral("the network circuit breaker is open");
    case SendGate::awaitingReauth:
        return QStringLiteral("waiting for the user to sign in again");
    }
    return {};
}

QString toString(const AttachmentMessageAddress& address)
{
    if (const auto* onServer = std::get_if<AttachmentMessageOnServer>(&address)) {
        return QStringLiteral("AttachmentMessageOnServer(") + onServer->messageId +
               QStringLiteral(")");
    }
    if (std::holds_alternative<AttachmentMessageBeingCreated>(address)) {
        return QStringLiteral("AttachmentMessageBeingCreated()");
    }
    return QStringLiteral("AttachmentMessageCreateFailed()");
}

} // namespace ondrel
