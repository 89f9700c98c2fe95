#pragma once

#include "app/core/global_cubits/record_watch_cubit.h"
#include "domain/conversations/channel.h"

namespace ondrel {

struct GlobalConversationsState
{
    QMap<QString, Channel> conversations = {};
    QMap<QString, int> refCounts = {};
    QSet<QString> pendingCleanup = {};
    QMap<QString, std::optional<QString>> errors = {};
    // One more for every state given a new `conversations` map, whether it differs or not.
    qint64 conversationsVersion = 0;

    // The version stands for the map: it is never compared.
    bool operator==(const GlobalConversationsState& other) const
    {
        return conversationsVersion == other.conversationsVersion &&
               pendingCleanup == other.pendingCleanup && errors == other.errors;
    }
    std::optional<Channel> operator[](const QString& id) const;
};

// The stored conversation of every held conversation id.
class GlobalConversationsCubit final : public RecordWatchCubit<GlobalConversationsState, Channel>
{
public:
    // `source`: the conversation repository's `peekConversation` and `watchOne` (a none makes
    // the repository fetch the conversation in the background).
    GlobalConversationsCubit(RecordSource<Channel> source, Clock& clock);

private:
    void onRecord(const QString& id, const Channel& channel) override;
    void onError(const QString& id, const QString& text) override;
    GlobalConversationsState withoutRecord(GlobalConversationsState state,
                                           const QString& id) const override;
};

} // namespace ondrel
