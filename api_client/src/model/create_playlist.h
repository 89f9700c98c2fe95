#pragma once

#include "api_client/src/model/search_parameters.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Creates a playlist; the criteria come first. "automatic_label_id" is a flag, not an id.
#define ONDREL_WIRE_FIELDS_CreatePlaylist(F)                                                       \
    F(SearchParameters, searchParameters, "search_parameters", required)                           \
    F(QString, nameValue, "name", required)                                                        \
    F(bool, automaticLabelId, "automatic_label_id", optional)
ONDREL_WIRE_RECORD(CreatePlaylist)

} // namespace ondrel::api_client
