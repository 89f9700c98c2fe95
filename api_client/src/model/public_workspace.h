#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The public card of one workspace. The image key is "image_urL", capital L, in both directions,
// as the service spells it; a plain "image_url" is not this record's key.
#define ONDREL_WIRE_FIELDS_PublicWorkspace(F)                                                      \
    F(QString, id, "_id", required)                                                                \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, description, "description", required)                                               \
    F(QString, ownerId, "owner_id", required)                                                      \
    F(QString, imageUrL, "image_urL", requiredNullable)
ONDREL_WIRE_RECORD(PublicWorkspace)

} // namespace ondrel::api_client
