#pragma once

#include "api_client/frame/query_parameters.h"

namespace ondrel::api_client {

// The query of the listings that only ever read their first page: skip 0, the page size, then
// the direction "newer", in that order.
inline QueryParameters& addFirstPageQuery(QueryParameters& query, int limit)
{
    return query.add(QStringLiteral("skip"), 0)
        .add(QStringLiteral("limit"), limit)
        .add(QStringLiteral("direction"), QStringLiteral("newer"));
}

} // namespace ondrel::api_client
