#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that asks for messages in another language.
#define ONDREL_TRANSFER_FIELDS_TranslateMessages(F)                                                \
    F(transfer::List<QString>, messageIds, "message_ids", always)                                  \
    F(QString, language, "language", required)
ONDREL_TRANSFER_OBJECT(TranslateMessages)

} // namespace ondrel::second_api_client
