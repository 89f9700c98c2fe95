#pragma once

#include "api_client/src/model/label_behavior.h"
#include "api_client/src/model/label_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that asks the service for a new label.
#define ONDREL_WIRE_FIELDS_CreateLabel(F)                                                          \
    F(QString, nameValue, "name", required)                                                        \
    F(LabelBehavior, behavior, "behavior", required)                                               \
    F(LabelType, type, "type", required)                                                           \
    F(QString, spaceGuid, "space_guid", optional)                                                  \
    F(bool, automaticPlaylist, "automatic_playlist", optional)                                     \
    F(wire::Number, sortOrder, "sort_order", optionalNullable)
ONDREL_WIRE_RECORD(CreateLabel)

} // namespace ondrel::api_client
