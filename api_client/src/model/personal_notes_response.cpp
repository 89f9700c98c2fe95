#include "api_client/src/model/personal_notes_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PersonalNotesResponse)
} // namespace ondrel::api_client
