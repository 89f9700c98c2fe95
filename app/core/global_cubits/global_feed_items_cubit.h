#pragma once

#include "app/core/global_cubits/global_ref_counted_cubit.h"
#include "domain/users/my_profile.h"
#include "platform/async/stream.h"

#include <functional>
#include <optional>

namespace ondrel {

struct GlobalFeedItemsState
{
    QMap<QString, qint64> loadedMaxSequenceByConversation = {};
    QMap<QString, qint64> maxLiveSequenceByConversation = {};
    QMap<QString, int> refCounts = {};
    QSet<QString> pendingCleanup = {};
    std::optional<MyProfile> myProfile = {};

    bool operator==(const GlobalFeedItemsState& other) const
    {
        return loadedMaxSequenceByConversation == other.loadedMaxSequenceByConversation &&
               maxLiveSequenceByConversation == other.maxLiveSequenceByConversation &&
               pendingCleanup == other.pendingCleanup && myProfile == other.myProfile;
    }
    // 0 when the conversation is not held.
    qint64 loadedMaxSequenceFor(const QString& conversationId) const
    {
        return loadedMaxSequenceByConversation.value(conversationId);
    }
    qint64 maxLiveSequenceFor(const QString& conversationId) const
    {
        return maxLiveSequenceByConversation.value(conversationId);
    }
};

// The highest sequence loaded into the local message store and the highest sequence among the
// live messages of every held conversation, with the signed-in user's profile. Its two watches
// per conversation are keyed subscriptions of the controller ("<id>_maxSeq", "<id>_maxLiveSeq").
class GlobalFeedItemsCubit final : public RefCountedCubitFrame<GlobalFeedItemsState>
{
public:
    struct Sources
    {
        // The message repository's watches (0 when the conversation has none).
        std::function<Stream<qint64>(QString)> maxLoadedSequence;
        std::function<Stream<qint64>(QString)> maxLiveSequence;
        // The stored profile, the current one first.
        std::function<Stream<std::optional<MyProfile>>()> profiles;
    };

    GlobalFeedItemsCubit(Sources sources, Clock& clock);

    QCoro::Task<void> resetForLogout() override;
    void close() override;

    static QString maxSequenceKey(const QString& id) { return id + QStringLiteral("_maxSeq"); }
    static QString maxLiveSequenceKey(const QString& id)
    {
        return id + QStringLiteral("_maxLiveSeq");
    }
    // Watches started since construction (a re-acquire in the grace starts none).
    int watchesStarted() const { return m_watchesStarted; }

private:
    void init();
    void startSubscription(const QString& id, bool wasKnown) override;
    void stopSubscription(const QString& id) override;
    void stopAllSubscriptions() override {}
    GlobalFeedItemsState withoutRecord(GlobalFeedItemsState state,
                                       const QString& id) const override;

    Sources m_sources;
    int m_watchesStarted = 0;
};

} // namespace ondrel
