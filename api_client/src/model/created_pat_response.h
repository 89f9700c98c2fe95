#pragma once

#include "api_client/src/model/created_pat_response_scopes_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a token creation: the only place the token value (`pat`) is ever received. It is a
// credential: never log this record.
#define ONDREL_WIRE_FIELDS_CreatedPatResponse(F)                                                   \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", optional)                                                        \
    F(wire::List<CreatedPatResponseScopesEnum>, scopes, "scopes", always)                          \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(DateTime, revokedAt, "revoked_at", optional)                                                 \
    F(DateTime, lastUsedAt, "last_used_at", optional)                                              \
    F(QString, displayToken, "display_token", required)                                            \
    F(QString, pat, "pat", required)
ONDREL_WIRE_RECORD(CreatedPatResponse)

} // namespace ondrel::api_client
