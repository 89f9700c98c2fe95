#pragma once

#include "second_api_client/models/id_response.h"
#include "second_api_client/models/list_action_items_filters.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One page of action-item ids, keyed like a page of action items.
#define ONDREL_TRANSFER_FIELDS_ListActionItemsIdsResponse(F)                                       \
    F(QString, nextCursor, "next_cursor", optional)                                                \
    F(bool, hasMore, "has_more", optional)                                                         \
    F(double, resultsCount, "results_count", optional)                                             \
    F(double, total, "total", optional)                                                            \
    F(ListActionItemsFilters, filters, "filters", optional)                                        \
    F(transfer::List<IdResponse>, results, "results", always)
ONDREL_TRANSFER_OBJECT(ListActionItemsIdsResponse)

} // namespace ondrel::second_api_client
