#include "api_client/src/model/playlist.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Playlist)
} // namespace ondrel::api_client
