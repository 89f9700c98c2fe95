#include "second_api_client/models/client_log_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ClientLogDto)
}
