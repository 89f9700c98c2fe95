#pragma once

#include "api_client/src/model/search_parameters.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A saved playlist: a named set of criteria that selects messages. "image_url" is always
// written, null while unset.
#define ONDREL_WIRE_FIELDS_Playlist(F)                                                             \
    F(QString, id, "_id", required)                                                                \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(SearchParameters, searchParameters, "search_parameters", required)                           \
    F(QString, imageUrl, "image_url", requiredNullable)
ONDREL_WIRE_RECORD(Playlist)

} // namespace ondrel::api_client
