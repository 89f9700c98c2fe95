#include "api_client/src/model/personal_note.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PersonalNote)
} // namespace ondrel::api_client
