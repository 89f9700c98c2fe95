#include "app/core/global_cubits/global_tag_delivery_cubit.h"

#include "platform/async/detached.h"
#include "utils/analytics.h"

namespace ondrel {

GlobalTagDeliveryCubit::GlobalTagDeliveryCubit(
    std::function<Stream<MessageTagDeliveryFailure>()> failures,
    std::shared_ptr<Analytics> analytics, Clock& clock)
    : OndrelCubit(GlobalTagDeliveryState{}), m_failures(std::move(failures)),
      m_analytics(std::move(analytics)), m_clock(clock)
{
    init();
}

void GlobalTagDeliveryCubit::init()
{
    if (!m_failures) {
        return;
    }
    safeSubscribe(m_failures().listen([this](const MessageTagDeliveryFailure& failure) {
        runDetached(onFailure(this, lifetime().token(), failure),
                    QStringLiteral("tag delivery failure"));
    }));
}

QCoro::Task<void> GlobalTagDeliveryCubit::onFailure(GlobalTagDeliveryCubit* self, LifeToken alive,
                                                    MessageTagDeliveryFailure failure)
{
    if (self->m_analytics) {
        self->m_analytics->trackEvent(
            QStringLiteral("Recorder Mention Tagging Failed"),
            {{QStringLiteral("message_id"), failure.messageId},
             {QStringLiteral("conversation_id"), failure.conversationId},
             {QStringLiteral("tagged_users_count"), QString::number(failure.taggedUsersCount)},
             {QStringLiteral("error"), failure.error.message.isEmpty()
                                           ? std::nullopt
                                           : std::optional<QString>(failure.error.message)}});
    }
    self->emitState(GlobalTagDeliveryState{.hasRecentFailure = true});
    co_await self->m_clock.delay(kFlagDuration);
    if (alive) {
        self->emitState(GlobalTagDeliveryState{.hasRecentFailure = false});
    }
}

QCoro::Task<void> GlobalTagDeliveryCubit::resetForLogout()
{
    safeUnsubscribe();
    emitState(GlobalTagDeliveryState{});
    init();
    co_return;
}

} // namespace ondrel
