#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One of the two accounts of a combined access token, reduced to names, contact texts and a key.
// "magicKey" is camel case on the wire; the key signs the user in, so the text form hides it.
#define ONDREL_WIRE_FIELDS_CleanedUser(F)                                                          \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, emailTxt, "email_txt", required)                                                    \
    F(QString, phoneTxt, "phone_txt", required)                                                    \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(QString, magicKey, "magicKey", required, wire::secret)
ONDREL_WIRE_RECORD(CleanedUser)

} // namespace ondrel::api_client
