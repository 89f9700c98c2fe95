#pragma once

#include "second_api_client/models/label_behavior.h"
#include "second_api_client/models/label_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A label put on messages and shown as a playlist. It carries two identifiers, both required:
// "_id" is its identity, "id" is only read, compared and written back.
#define ONDREL_TRANSFER_FIELDS_Label(F)                                                            \
    F(QString, id, "_id", required)                                                                \
    F(QString, name, "name", required)                                                             \
    F(LabelBehavior, behavior, "behavior", always)                                                 \
    F(LabelType, type, "type", always)                                                             \
    F(QString, creatorGuid, "creator_guid", required)                                              \
    F(QString, spaceGuid, "space_guid", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(bool, automaticPlaylist, "automatic_playlist", optional)                                     \
    F(double, sortOrder, "sort_order", optional)                                                   \
    F(QString, secondaryId, "id", required)
ONDREL_TRANSFER_OBJECT(Label)

} // namespace ondrel::second_api_client
