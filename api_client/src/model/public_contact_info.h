#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The public part of a person's record; the picture is written only when there is one.
#define ONDREL_WIRE_FIELDS_PublicContactInfo(F)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(QString, imageUrl, "image_url", optionalNullable)
ONDREL_WIRE_RECORD(PublicContactInfo)

} // namespace ondrel::api_client
