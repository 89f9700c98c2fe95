// The upload job and the completion of takes sent as files.
#include "data/messages/send_queue/message_send_queue_impl.h"

namespace ondrel {

QCoro::Task<VoidResult> MessageSendQueueImpl::runUploads()
{
    co_return std::nullopt;
}

QCoro::Task<bool> MessageSendQueueImpl::canCompleteBySending(PendingMessage)
{
    co_return false;
}

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::completeOne(QString)
{
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageSendQueueImpl::runHousekeeping()
{
    co_return std::nullopt;
}

} // namespace ondrel
