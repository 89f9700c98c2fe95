#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The public face of a workspace, for join pages. The image key ends in a capital L on
// the wire.
#define ONDREL_TRANSFER_FIELDS_PublicWorkspace(F)                                                  \
    F(QString, id, "_id", required)                                                                \
    F(QString, name, "name", required)                                                             \
    F(QString, description, "description", required)                                               \
    F(QString, ownerId, "owner_id", required)                                                      \
    F(QString, imageUrL, "image_urL", optional)
ONDREL_TRANSFER_OBJECT(PublicWorkspace)

} // namespace ondrel::second_api_client
