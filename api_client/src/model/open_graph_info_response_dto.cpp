#include "api_client/src/model/open_graph_info_response_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphInfoResponseDto)
} // namespace ondrel::api_client
