#pragma once

#include "second_api_client/models/check_token_access_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of checking an access token.
#define ONDREL_TRANSFER_FIELDS_TokenAccessCheckResponse(F)                                         \
    F(bool, success, "success", required)                                                          \
    F(bool, hasAccess, "has_access", required)                                                     \
    F(CheckTokenAccessData, tokenData, "token_data", required)                                     \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, emailTxt, "email_txt", optional)                                                    \
    F(QString, phoneTxt, "phone_txt", optional)
ONDREL_TRANSFER_OBJECT(TokenAccessCheckResponse)

} // namespace ondrel::second_api_client
