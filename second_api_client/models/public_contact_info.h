#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The public card of a user.
#define ONDREL_TRANSFER_FIELDS_PublicContactInfo(F)                                                \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(QString, imageUrl, "image_url", optional)
ONDREL_TRANSFER_OBJECT(PublicContactInfo)

} // namespace ondrel::second_api_client
