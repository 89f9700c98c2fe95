#include "domain/contacts/remote_lookup_search.h"

#include <nlohmann/json.hpp>

namespace ondrel {

RemoteLookupSearch::RemoteLookupSearch(std::shared_ptr<ReverseLookupApi> api)
    : m_api(std::move(api))
{}

QCoro::Task<Result<ReverseLookupResult>>
RemoteLookupSearch::getUserIdsByReverseLookup(ReverseLookup lookup)
{
    std::shared_ptr<ReverseLookupApi> api = m_api;
    std::optional<Result<ApiAnswer>> answer;
    std::optional<OndrelError> thrown;
    try {
        answer.emplace(co_await api->getUserIdsByReverseLookup(
            JsonValue(LookupMapper::toSwaggerReverseLookup(lookup))));
    } catch (...) {
        thrown = OndrelError::fromCurrentException();
    }
    if (thrown) {
        co_return failure(*thrown);
    }
    if (!*answer) {
        // The call never got an answer: the unknown form, carrying the failure that stopped it.
        co_return failure(
            OndrelError::unknown(causeFrom((*answer).error()), (*answer).error().stackTrace));
    }
    const ApiAnswer& reply = **answer;
    if (reply.statusCode < 200 || reply.statusCode > 299 || !reply.body || reply.body->isNull()) {
        co_return failure(OndrelError{.message = reply.errorText,
                                      .type = OndrelErrorType::apiError,
                                      .code = reply.statusCode});
    }
    Result<ReverseLookupResult> result =
        LookupMapper::fromSwaggerLookupResponse(reply.body->json());
    if (!result) {
        co_return failure(OndrelError::unknown(causeFrom(result.error())));
    }
    co_return std::move(*result);
}

} // namespace ondrel
