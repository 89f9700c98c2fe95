#pragma once

#include "api_client/src/model/folder.h"
#include "api_client/src/model/list_folders_response_sort_direction_enum.h"
#include "api_client/src/model/list_folders_response_type_enum.h"
#include "api_client/src/model/sort_folder_by.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The folders of one kind with the listing options that produced them; the three options
// start at their defaults and so are written unless cleared.
#define ONDREL_WIRE_FIELDS_ListFoldersResponse(F)                                                  \
    F(ListFoldersResponseTypeEnum, type, "type", required)                                         \
    F(bool, includeAllTree, "include_all_tree", optional, false)                                   \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(ListFoldersResponseSortDirectionEnum, sortDirection, "sort_direction", optional,             \
      ListFoldersResponseSortDirectionEnum::ASC)                                                   \
    F(SortFolderBy, sortBy, "sort_by", optional, SortFolderBy::nameValue)                          \
    F(wire::List<Folder>, results, "results", optional)
ONDREL_WIRE_RECORD(ListFoldersResponse)

} // namespace ondrel::api_client
