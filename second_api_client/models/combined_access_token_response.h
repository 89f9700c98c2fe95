#pragma once

#include "second_api_client/models/cleaned_user.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The two accounts a merge through an access token concerns.
#define ONDREL_TRANSFER_FIELDS_CombinedAccessTokenResponse(F)                                      \
    F(CleanedUser, user1, "user1", required)                                                       \
    F(CleanedUser, user2, "user2", required)
ONDREL_TRANSFER_OBJECT(CombinedAccessTokenResponse)

} // namespace ondrel::second_api_client
