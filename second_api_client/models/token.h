#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A new invitation to a workspace; its `tokenGuid` is the invitation code. `tokenData` is
// whatever JSON the service attached.
#define ONDREL_TRANSFER_FIELDS_Token(F)                                                            \
    F(QString, tokenGuid, "token_guid", required)                                                  \
    F(QString, tokenType, "token_type", required)                                                  \
    F(wire::JsonValue, tokenData, "token_data", required)                                          \
    F(double, createdTs, "created_ts", required)                                                   \
    F(double, expiresTs, "expires_ts", required)                                                   \
    F(double, usecount, "usecount", optional)                                                      \
    F(QString, userGuid, "user_guid", required)
ONDREL_TRANSFER_OBJECT(Token)

} // namespace ondrel::second_api_client
