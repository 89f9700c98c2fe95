#include "api_client/src/model/open_graph_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphMessage)
} // namespace ondrel::api_client
