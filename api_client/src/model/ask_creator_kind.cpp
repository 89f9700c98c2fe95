#include "api_client/src/model/ask_creator_kind.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AskCreatorKind)
} // namespace ondrel::api_client
