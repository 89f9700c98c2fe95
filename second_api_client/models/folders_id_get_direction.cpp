#include "second_api_client/models/folders_id_get_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(FoldersIdGetDirection)
}
