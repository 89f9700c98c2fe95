#pragma once

#include "api_client/src/model/label_behavior.h"
#include "api_client/src/model/label_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A label as the service stores it.
#define ONDREL_WIRE_FIELDS_Label(F)                                                                \
    F(QString, id, "_id", required)                                                                \
    F(QString, nameValue, "name", required)                                                        \
    F(LabelBehavior, behavior, "behavior", required)                                               \
    F(LabelType, type, "type", required)                                                           \
    F(QString, creatorGuid, "creator_guid", required)                                              \
    F(QString, spaceGuid, "space_guid", optionalNullable)                                          \
    F(QString, imageUrl, "image_url", optionalNullable)                                            \
    F(bool, automaticPlaylist, "automatic_playlist", optional)                                     \
    F(wire::Number, sortOrder, "sort_order", optional)
ONDREL_WIRE_RECORD(Label)

} // namespace ondrel::api_client
