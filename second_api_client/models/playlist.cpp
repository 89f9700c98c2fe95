#include "second_api_client/models/playlist.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(Playlist)
}
