#include "second_api_client/models/open_graph_info_request_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(OpenGraphInfoRequestDto)
}
