#include "api_client/src/model/create_playlist.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatePlaylist)
} // namespace ondrel::api_client
