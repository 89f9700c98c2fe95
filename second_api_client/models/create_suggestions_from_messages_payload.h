#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The messages the service is asked to find action items in; callers send at most 100 per
// request.
#define ONDREL_TRANSFER_FIELDS_CreateSuggestionsFromMessagesPayload(F)                             \
    F(transfer::List<QString>, messageIds, "message_ids", always)
ONDREL_TRANSFER_OBJECT(CreateSuggestionsFromMessagesPayload)

} // namespace ondrel::second_api_client
