#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the outgoing message queue asks of the attachment transfer queue for the attachments of
// one message.
class AttachmentSendQueue
{
public:
    virtual ~AttachmentSendQueue() = default;

    // Records the attachment-sent analytics of every attachment of the message.
    virtual void trackAttachmentsSent(QString messageId) = 0;
    // Deletes every attachment row and file of the message.
    virtual QCoro::Task<void> deleteAttachmentsForMessage(QString messageId) = 0;
    // Hands the attachments of a message the service has just started to the upload queue.
    virtual QCoro::Task<void> startUploadAttachmentAfterNewMessage(QString messageId) = 0;
};

} // namespace ondrel
