#include "second_api_client/models/message_id_search_results.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MessageIdSearchResults)
}
