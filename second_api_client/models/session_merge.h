#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Merges two accounts, given by their service tokens. Sent only; the same JSON form as
// `NewIdentity`.
#define ONDREL_TRANSFER_FIELDS_SessionMerge(F)                                                     \
    F(QString, hvtoken1, "hvtoken1", required)                                                     \
    F(QString, hvtoken2, "hvtoken2", required)
ONDREL_TRANSFER_OBJECT(SessionMerge)

} // namespace ondrel::second_api_client
