#pragma once

#include "second_api_client/models/search_parameters.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A saved smart playlist: a named message search.
#define ONDREL_TRANSFER_FIELDS_Playlist(F)                                                         \
    F(QString, id, "_id", required)                                                                \
    F(QString, name, "name", required)                                                             \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(SearchParameters, searchParameters, "search_parameters", required)                           \
    F(QString, imageUrl, "image_url", optional)
ONDREL_TRANSFER_OBJECT(Playlist)

} // namespace ondrel::second_api_client
