#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One sign-in identity of a user: an e-mail address or a phone number at a provider.
// "is_verified" is a text.
#define ONDREL_TRANSFER_FIELDS_UserIdentity(F)                                                     \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, providerEmail, "provider_email", optional)                                          \
    F(QString, provider, "provider", optional)                                                     \
    F(QString, providerUid, "provider_uid", optional)                                              \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, firstName, "first_name", optional)                                                  \
    F(QString, lastName, "last_name", optional)                                                    \
    F(QString, isVerified, "is_verified", required)                                                \
    F(QString, providerPhone, "provider_phone", optional)
ONDREL_TRANSFER_OBJECT(UserIdentity)

} // namespace ondrel::second_api_client
