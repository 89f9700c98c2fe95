#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The public part of one account behind an access token.
#define ONDREL_TRANSFER_FIELDS_CleanedUser(F)                                                      \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, emailTxt, "email_txt", required)                                                    \
    F(QString, phoneTxt, "phone_txt", required)                                                    \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(QString, magicKey, "magicKey", required)
ONDREL_TRANSFER_OBJECT(CleanedUser)

} // namespace ondrel::second_api_client
