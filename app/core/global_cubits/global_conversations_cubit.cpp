#include "app/core/global_cubits/global_conversations_cubit.h"

namespace ondrel {

std::optional<Channel> GlobalConversationsState::operator[](const QString& id) const
{
    const auto found = conversations.constFind(id);
    return found == conversations.constEnd() ? std::nullopt : std::optional<Channel>(*found);
}

GlobalConversationsCubit::GlobalConversationsCubit(RecordSource<Channel> source, Clock& clock)
    : RecordWatchCubit(GlobalConversationsState{}, std::move(source), clock)
{}

void GlobalConversationsCubit::onRecord(const QString& id, const Channel& channel)
{
    const auto held = state().conversations.constFind(id);
    if (held != state().conversations.constEnd() && *held == channel &&
        !state().errors.contains(id)) {
        return;
    }
    GlobalConversationsState next = state();
    next.conversations.insert(id, channel);
    next.errors.remove(id);
    ++next.conversationsVersion;
    emitState(std::move(next));
}

void GlobalConversationsCubit::onError(const QString& id, const QString& text)
{
    GlobalConversationsState next = state();
    next.errors.insert(id, text);
    emitState(std::move(next));
}

GlobalConversationsState GlobalConversationsCubit::withoutRecord(GlobalConversationsState state,
                                                                 const QString& id) const
{
    state.conversations.remove(id);
    state.errors.remove(id);
    ++state.conversationsVersion;
    return state;
}

} // namespace ondrel
