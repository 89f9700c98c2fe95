#pragma once

#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "domain/messages/pending_message.h"
#include "platform/async/stream.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ondrel {

class MessageRepositoryImpl;
class PlayerManager;
class RecordMessageHeard;

// Lets the seen line follow the player for as long as the application runs: a message played to
// its end, one the player skipped as unplayable (it waits in the listen-later playlist instead),
// and the parent of a reply the user sent are recorded as heard, which advances the line of their
// conversation. Event loop only.
class SeenLinePlaybackListener
{
public:
    // Labels a stored message and the service's copy (or queues it while offline); the message
    // carries the label already.
    using SetMessageLabel =
        std::function<QCoro::Task<VoidResult>(QString labelId, QString workspaceId, Message)>;

    struct Deps
    {
        std::shared_ptr<PlayerManager> player;
        // Each pending message whose sending ended delivered.
        Stream<PendingMessage> delivered;
        std::shared_ptr<MessageRepositoryImpl> messages;
        std::shared_ptr<RecordMessageHeard> recordMessageHeard;
        // The id of the user's listen-later label, repeats suppressed; none without one.
        Stream<std::optional<QString>> listenLaterLabelId;
        SetMessageLabel setMessageLabel;
    };

    explicit SeenLinePlaybackListener(Deps deps);
    ~SeenLinePlaybackListener();

    void init();
    void dispose();

    QCoro::Task<void> onMessageHeard(Message message);
    QCoro::Task<void> onMessageDelivered(PendingMessage pending);
    QCoro::Task<void> onMessageSkippedUnplayable(Message message);

private:
    struct State;

    Deps m_deps;
    std::shared_ptr<State> m_state;
    std::vector<Subscription> m_subscriptions;
};

} // namespace ondrel
