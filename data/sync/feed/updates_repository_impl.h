#pragma once

#include "data/sync/feed/updates_remote_source.h"
#include "data/sync/feed/updates_repository.h"

#include <memory>

namespace ondrel {

class OndrelLogger;

// The feeds over the service's remote source. An answer with a body is mapped; an answer without
// one is an apiError with the status as its code; any other failure (transport, error status, a
// body of the wrong shape) is logged ("fetchUpdates failed", ...) and mapped by the network
// failure mapping. Nothing is retried or cached here.
class UpdatesRepositoryImpl final : public UpdatesRepository
{
public:
    explicit UpdatesRepositoryImpl(std::shared_ptr<UpdatesRemoteSource> remote);

    QCoro::Task<Result<UpdatesPageResult>> fetchUpdates(std::optional<QString> id, int limit,
                                                        DateTime since,
                                                        CallContext context = {}) override;
    QCoro::Task<Result<ChannelUpdatesPageResult>>
    fetchChannelUpdates(std::optional<QString> channelId, int limit, DateTime since,
                        CallContext context = {}) override;
    QCoro::Task<Result<MembershipsResult>>
    fetchMemberships(std::optional<QString> channelId, int limit,
                     std::optional<QString> membershipId, MembershipType type,
                     DateTime updatedSince, std::optional<QString> workspaceId,
                     CallContext context = {}) override;

private:
    std::shared_ptr<UpdatesRemoteSource> m_remote;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
