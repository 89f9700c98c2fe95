#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <variant>

// The small vocabulary of the outgoing message queue: how a message left it, why a completion
// failed, where a message's attachments go, and why sending is held.
namespace ondrel {

// How a pending message left the queue.
enum class MessageSendOutcome { delivered, givenUp };
extern const EnumTable<MessageSendOutcome, 2> kMessageSendOutcomeNames;

// Reasons of the "Failed To Send Message" event of the completion path.
enum class MessageSendFailureReason {
    messageNotFound,
    messageNotStarted,
    messagePathNotFound,
    messageBytesNotFound,
    messageWrongType,
    noConnectionWithServer,
};
extern const EnumTable<MessageSendFailureReason, 6> kMessageSendFailureReasonNames;

// Why sending is held back.
enum class SendGate { breakerOpen, awaitingReauth };
extern const EnumTable<SendGate, 2> kSendGateNames;
// The line the jobs log while the gate holds them.
QString describe(SendGate gate);

// The message is on the service under this id.
struct AttachmentMessageOnServer
{
    QString messageId = {};
    bool operator==(const AttachmentMessageOnServer&) const = default;
};
// The message is still being started on the service.
struct AttachmentMessageBeingCreated
{
    bool operator==(const AttachmentMessageBeingCreated&) const = default;
};
// Starting the message failed.
struct AttachmentMessageCreateFailed
{
    bool operator==(const AttachmentMessageCreateFailed&) const = default;
};

// Where the attachments of a message are to be attached.
using AttachmentMessageAddress =
    std::variant<AttachmentMessageOnServer, AttachmentMessageBeingCreated,
                 AttachmentMessageCreateFailed>;
// "AttachmentMessageOnServer(<id>)", "AttachmentMessageBeingCreated()",
// "AttachmentMessageCreateFailed()".
QString toString(const AttachmentMessageAddress& address);

} // namespace ondrel
