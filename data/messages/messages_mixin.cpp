#include "data/messages/messages_mixin.h"

#include "domain/core/logger_factory.h"

namespace ondrel {

MessagesMixin::MessagesMixin(QString ownerTag, Loader loader)
    : m_ownerTag(std::move(ownerTag)), m_loader(std::move(loader))
{}

OndrelLogger& MessagesMixin::logger()
{
    if (!m_logger) {
        m_logger = LoggerFactory::getLogger(m_ownerTag);
    }
    return *m_logger;
}

QCoro::Task<void> MessagesMixin::initMessagesNew()
{
    if (!m_loader) {
        co_return;
    }
    auto loading = m_loader();
    Result<QList<Message>> loaded = co_await std::move(loading);
    if (!loaded) {
        logger().w(QStringLiteral("Could not load the messages of the screen"),
                   {.ex = loaded.error()});
        co_return;
    }
    m_messages.add(*loaded);
}

QList<Message> MessagesMixin::getMessages()
{
    logger().d(QStringLiteral("getMessages from mixin"));
    return m_messages.value();
}

} // namespace ondrel
