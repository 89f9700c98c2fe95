#pragma once

#include "domain/contacts/reverse_lookup.h"
#include "domain/core/result.h"
#include "domain/library/json_value.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The service's answer to one REST call, as the REST facade hands it over.
struct ApiAnswer
{
    int statusCode = 0;
    // The decoded body, when there is one.
    std::optional<JsonValue> body = {};
    // The text form of the answer's error part, for an answer outside 200 to 299.
    QString errorText = {};
};

// The one call of the REST facade the reverse lookup needs (POST "/users/reverse-lookup").
class ReverseLookupApi
{
public:
    virtual ~ReverseLookupApi() = default;

    // An answer of any status, or the failure that kept the call from getting one (no
    // connection, time-out, an open circuit breaker).
    virtual QCoro::Task<Result<ApiAnswer>> getUserIdsByReverseLookup(JsonValue body) = 0;
};

// Asks the service which accounts stand behind a lookup. Every outcome is a value; nothing is
// retried or logged here.
class RemoteLookupSearch
{
public:
    explicit RemoteLookupSearch(std::shared_ptr<ReverseLookupApi> api);

    // A 2xx answer with a body gives the result; any other answer an apiError carrying its
    // status; a failed call or an unreadable answer the unknown error (code -1).
    QCoro::Task<Result<ReverseLookupResult>> getUserIdsByReverseLookup(ReverseLookup lookup);

private:
    std::shared_ptr<ReverseLookupApi> m_api;
};

} // namespace ondrel
