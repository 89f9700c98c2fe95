#include "second_api_client/models/search_message_ids_get_has_notes.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(SearchMessageIdsGetHasNotes)
}
