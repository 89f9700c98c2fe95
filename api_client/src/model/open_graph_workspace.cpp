#include "api_client/src/model/open_graph_workspace.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphWorkspace)
ONDREL_WIRE_NEVER_NULL(OpenGraphWorkspace, "description", "author", "locale", "type", "sitename",
                       "audioUrl", "audioType", "imageUrl", "imageType", "imageWidth",
                       "imageHeight");
} // namespace ondrel::api_client
