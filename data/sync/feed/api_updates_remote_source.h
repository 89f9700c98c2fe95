#pragma once

#include "data/sync/feed/updates_remote_source.h"

namespace ondrel {

class OndrelApi;

// The feed's endpoints through the first generated client's frame over the service facade, so the
// requests carry the credential, go through the interceptor chain and the circuit breaker, and
// leave retries to the managed-request queue when the call context says so.
class ApiUpdatesRemoteSource final : public UpdatesRemoteSource
{
public:
    // The facade must outlive this source.
    explicit ApiUpdatesRemoteSource(const OndrelApi& api) : m_api(api) {}

    QCoro::Task<CauseResult<api_client::RawResponse>> getUpdatesV4(std::optional<QString> id,
                                                                   int limit, DateTime since,
                                                                   CallContext context) override;
    QCoro::Task<CauseResult<api_client::RawResponse>>
    getChannelUpdatesV4(std::optional<QString> channelId, int limit, DateTime since,
                        CallContext context) override;
    QCoro::Task<CauseResult<api_client::RawResponse>>
    getMemberships(std::optional<QString> channelId, int limit, std::optional<QString> membershipId,
                   MembershipType type, DateTime updatedSince, std::optional<QString> workspaceId,
                   CallContext context) override;

private:
    const OndrelApi& m_api;
};

} // namespace ondrel
