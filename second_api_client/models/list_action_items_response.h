#pragma once

#include "second_api_client/models/action_item.h"
#include "second_api_client/models/list_action_items_filters.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One page of action items. One broken item fails the whole page.
#define ONDREL_TRANSFER_FIELDS_ListActionItemsResponse(F)                                          \
    F(QString, nextCursor, "next_cursor", optional)                                                \
    F(bool, hasMore, "has_more", optional)                                                         \
    F(double, resultsCount, "results_count", optional)                                             \
    F(double, total, "total", optional)                                                            \
    F(ListActionItemsFilters, filters, "filters", optional)                                        \
    F(transfer::List<ActionItem>, results, "results", always)
ONDREL_TRANSFER_OBJECT(ListActionItemsResponse)

} // namespace ondrel::second_api_client
