#pragma once

#include "second_api_client/models/list_action_items_filters_direction.h"
#include "second_api_client/models/list_action_items_filters_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The filters the service echoes with an action-item page. A missing or non-text direction
// reads as `newer`.
#define ONDREL_TRANSFER_FIELDS_ListActionItemsFilters(F)                                           \
    F(ListActionItemsFiltersDirection, direction, "direction", always,                             \
      ListActionItemsFiltersDirection::newer)                                                      \
    F(double, limit, "limit", optional)                                                            \
    F(QString, date, "date", optional)                                                             \
    F(QString, startingAfter, "starting_after", optional)                                          \
    F(QString, endingBefore, "ending_before", optional)                                            \
    F(QString, assignedTo, "assigned_to", optional)                                                \
    F(ListActionItemsFiltersStatus, status, "status", always)
ONDREL_TRANSFER_OBJECT(ListActionItemsFilters)

} // namespace ondrel::second_api_client
