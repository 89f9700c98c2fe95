#include "api_client/src/model/has_notes.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(HasNotes)
} // namespace ondrel::api_client
