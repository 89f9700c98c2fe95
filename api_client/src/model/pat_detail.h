#pragma once

#include "api_client/src/model/pat_detail_scopes_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One personal access token as the service lists it. `displayToken` is the preview lists show, not
// the token itself.
#define ONDREL_WIRE_FIELDS_PatDetail(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", optional)                                                        \
    F(wire::List<PatDetailScopesEnum>, scopes, "scopes", always)                                   \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(DateTime, revokedAt, "revoked_at", optional)                                                 \
    F(DateTime, lastUsedAt, "last_used_at", optional)                                              \
    F(QString, displayToken, "display_token", required)
ONDREL_WIRE_RECORD(PatDetail)

} // namespace ondrel::api_client
