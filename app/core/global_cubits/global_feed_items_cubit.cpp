#include "app/core/global_cubits/global_feed_items_cubit.h"

namespace ondrel {

GlobalFeedItemsCubit::GlobalFeedItemsCubit(Sources sources, Clock& clock)
    : RefCountedCubitFrame(GlobalFeedItemsState{}, clock), m_sources(std::move(sources))
{
    init();
}

void GlobalFeedItemsCubit::init()
{
    if (!m_sources.profiles) {
        return;
    }
    safeSubscribe(m_sources.profiles().listen([this](const std::optional<MyProfile>& profile) {
        if (profile) {
            GlobalFeedItemsState next = state();
            next.myProfile = profile;
            emitState(std::move(next));
        }
    }));
}

void GlobalFeedItemsCubit::startSubscription(const QString& id, bool wasKnown)
{
    // An id taken again in its grace keeps both watches.
    if (wasKnown) {
        return;
    }
    if (m_sources.maxLoadedSequence) {
        ++m_watchesStarted;
        internalSafeSubscribe(m_sources.maxLoadedSequence(id).listen([this, id](qint64 value) {
            GlobalFeedItemsState next = state();
            next.loadedMaxSequenceByConversation.insert(id, value);
            emitState(std::move(next));
        }),
                              maxSequenceKey(id));
    }
    if (m_sources.maxLiveSequence) {
        ++m_watchesStarted;
        internalSafeSubscribe(m_sources.maxLiveSequence(id).listen([this, id](qint64 value) {
            GlobalFeedItemsState next = state();
            next.maxLiveSequenceByConversation.insert(id, value);
            emitState(std::move(next));
        }),
                              maxLiveSequenceKey(id));
    }
}

void GlobalFeedItemsCubit::stopSubscription(const QString& id)
{
    cancelInternalSubscription(maxSequenceKey(id));
    cancelInternalSubscription(maxLiveSequenceKey(id));
}

GlobalFeedItemsState GlobalFeedItemsCubit::withoutRecord(GlobalFeedItemsState state,
                                                         const QString& id) const
{
    state.loadedMaxSequenceByConversation.remove(id);
    state.maxLiveSequenceByConversation.remove(id);
    return state;
}

QCoro::Task<void> GlobalFeedItemsCubit::resetForLogout()
{
    co_await RefCountedCubitFrame::resetForLogout();
    // Every per-conversation watch and the profile's.
    safeUnsubscribe();
    emitState(initialState());
    init();
}

void GlobalFeedItemsCubit::close()
{
    RefCountedCubitFrame::close();
}

} // namespace ondrel
