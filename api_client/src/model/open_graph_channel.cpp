#include "api_client/src/model/open_graph_channel.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphChannel)
} // namespace ondrel::api_client
