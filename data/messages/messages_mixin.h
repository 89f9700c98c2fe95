#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "platform/async/stream.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Gives a screen controller a list of messages held in a value stream, read through a loader the
// controller supplies (the messages of its conversation). `initMessagesNew` fills the list so a
// later look-up among the messages (the meeting-ended screen's kick-off message) can find one; a
// controller without a loader keeps the empty list. Mixed into a controller by inheritance.
class MessagesMixin
{
public:
    using Loader = std::function<QCoro::Task<Result<QList<Message>>>()>;

    // `ownerTag`: the controller's class name, the tag of its logger.
    explicit MessagesMixin(QString ownerTag, Loader loader = {});
    virtual ~MessagesMixin() = default;

    // Loads the list once through the loader; a failed load is logged and keeps the list as it
    // was.
    QCoro::Task<void> initMessagesNew();
    // The current list.
    QList<Message> getMessages();
    Stream<QList<Message>> watchMixinMessages() const { return m_messages.stream(); }

private:
    OndrelLogger& logger();

    QString m_ownerTag;
    Loader m_loader;
    BehaviorSubject<QList<Message>> m_messages{QList<Message>()};
    std::shared_ptr<OndrelLogger> m_logger;
};

} // namespace ondrel
