#pragma once

#include "api_client/src/model/revoke_pat_response_scopes_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A personal access token after its revocation.
#define ONDREL_WIRE_FIELDS_RevokePatResponse(F)                                                    \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", optional)                                                        \
    F(wire::List<RevokePatResponseScopesEnum>, scopes, "scopes", always)                           \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(DateTime, revokedAt, "revoked_at", optional)                                                 \
    F(DateTime, lastUsedAt, "last_used_at", optional)                                              \
    F(QString, displayToken, "display_token", required)
ONDREL_WIRE_RECORD(RevokePatResponse)

} // namespace ondrel::api_client
