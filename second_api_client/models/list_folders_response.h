#pragma once

#include "second_api_client/models/folder.h"
#include "second_api_client/models/list_folders_response_sort_by.h"
#include "second_api_client/models/list_folders_response_sort_direction.h"
#include "second_api_client/models/list_folders_response_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of the folder list. A missing or non-text sort direction reads as `asc`, a missing or
// non-text sort key as `name`; a text that matches neither reads as `swaggerGeneratedUnknown`.
#define ONDREL_TRANSFER_FIELDS_ListFoldersResponse(F)                                              \
    F(ListFoldersResponseType, type, "type", always)                                               \
    F(bool, includeAllTree, "include_all_tree", always, false)                                     \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(ListFoldersResponseSortDirection, sortDirection, "sort_direction", always,                   \
      ListFoldersResponseSortDirection::asc)                                                       \
    F(ListFoldersResponseSortBy, sortBy, "sort_by", always, ListFoldersResponseSortBy::name)       \
    F(transfer::List<Folder>, results, "results", always)
ONDREL_TRANSFER_OBJECT(ListFoldersResponse)

} // namespace ondrel::second_api_client
