#pragma once

#include "second_api_client/models/create_label_behavior.h"
#include "second_api_client/models/create_label_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of label creation and update. "space_guid" names the workspace of a workspace
// label; callers leave the sort order unset, so it goes as null.
#define ONDREL_TRANSFER_FIELDS_CreateLabel(F)                                                      \
    F(QString, name, "name", required)                                                             \
    F(CreateLabelBehavior, behavior, "behavior", always)                                           \
    F(CreateLabelType, type, "type", always)                                                       \
    F(QString, spaceGuid, "space_guid", optional)                                                  \
    F(bool, automaticPlaylist, "automatic_playlist", optional)                                     \
    F(double, sortOrder, "sort_order", optional)
ONDREL_TRANSFER_OBJECT(CreateLabel)

} // namespace ondrel::second_api_client
