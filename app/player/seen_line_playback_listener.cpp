#include "app/player/seen_line_playback_listener.h"

#include "data/conversations/seen_line.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/player/player_manager/player_manager.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

namespace ondrel {

struct SeenLinePlaybackListener::State
{
    std::optional<QString> listenLaterLabelId;
    // The completed message replayed at subscription is not a new completion.
    bool skippedReplay = false;
};

SeenLinePlaybackListener::SeenLinePlaybackListener(Deps deps)
    : m_deps(std::move(deps)), m_state(std::make_shared<State>())
{}

SeenLinePlaybackListener::~SeenLinePlaybackListener()
{
    dispose();
}

void SeenLinePlaybackListener::init()
{
    if (!m_subscriptions.empty()) {
        return;
    }
    auto state = m_state;
    SeenLinePlaybackListener* self = this;
    // Each handler runs on its own; a failure ends only that handler (it goes to the detached
    // failure handler) and the subscriptions keep running.
    m_subscriptions.push_back(m_deps.player->completedMessageStream().listen(
        [self, state](const std::optional<Message>& message) {
            if (!std::exchange(state->skippedReplay, true)) {
                return;
            }
            if (message) {
                runDetached(self->onMessageHeard(*message), QStringLiteral("onMessageHeard"));
            }
        }));
    m_subscriptions.push_back(m_deps.delivered.listen([self](const PendingMessage& pending) {
        runDetached(self->onMessageDelivered(pending), QStringLiteral("onMessageDelivered"));
    }));
    m_subscriptions.push_back(m_deps.listenLaterLabelId.listen(
        [state](const std::optional<QString>& labelId) { state->listenLaterLabelId = labelId; }));
    m_subscriptions.push_back(
        m_deps.player->skippedUnplayableMessages().listen([self](const Message& message) {
            runDetached(self->onMessageSkippedUnplayable(message),
                        QStringLiteral("onMessageSkippedUnplayable"));
        }));
}

void SeenLinePlaybackListener::dispose()
{
    for (Subscription& subscription : m_subscriptions) {
        subscription.cancel();
    }
    m_subscriptions.clear();
    m_state->skippedReplay = false;
}

QCoro::Task<void> SeenLinePlaybackListener::onMessageHeard(Message message)
{
    const std::shared_ptr<RecordMessageHeard> record = m_deps.recordMessageHeard;
    if (VoidResult failed = co_await record->call(std::move(message))) {
        // Nobody waits for this: the failure ends here.
        LoggerFactory::getLogger(QStringLiteral("SeenLinePlaybackListener"))
            ->w(QStringLiteral("Recording a heard message failed"), {.ex = *failed});
    }
}

QCoro::Task<void> SeenLinePlaybackListener::onMessageDelivered(PendingMessage pending)
{
    if (!pending.parentMessageGuid || pending.parentMessageGuid->isEmpty()) {
        co_return;
    }
    const std::shared_ptr<MessageRepositoryImpl> messages = m_deps.messages;
    const std::optional<Message> parent =
        co_await messages->getOrLoadMessage(*pending.parentMessageGuid);
    if (parent) {
        co_await onMessageHeard(*parent);
    }
}

QCoro::Task<void> SeenLinePlaybackListener::onMessageSkippedUnplayable(Message message)
{
    const std::optional<QString> labelId = m_state->listenLaterLabelId;
    if (!message.hasConversation() || message.channelSequence <= 0 || !labelId) {
        co_return;
    }
    if (!message.labelIds.contains(*labelId)) {
        Message labelled = message;
        labelled.labelIds.append(*labelId);
        const SetMessageLabel setLabel = m_deps.setMessageLabel;
        if (!setLabel) {
            co_return;
        }
        if (co_await setLabel(*labelId, message.workspaceGuid.value_or(QString()), labelled)) {
            co_return;
        }
    }
    co_await onMessageHeard(std::move(message));
}

} // namespace ondrel
