#include "api_client/src/model/open_graph_info_request_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphInfoRequestDto)
} // namespace ondrel::api_client
