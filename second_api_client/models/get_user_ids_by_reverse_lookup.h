#pragma once

#include "second_api_client/models/get_user_ids_by_reverse_lookup_type.h"
#include "second_api_client/transfer/transfer.h"

#include <QStringList>

namespace ondrel::second_api_client {

// What a reverse look-up of user ids looks for. Sent only. Exactly the one list the type names
// carries the values (`names` also for personal-link names); the other two go as null, which a
// list field of the family cannot write, so the three are JSON values: build the body with
// `reverseLookupOf`.
#define ONDREL_TRANSFER_FIELDS_GetUserIdsByReverseLookup(F)                                        \
    F(GetUserIdsByReverseLookupType, type, "type", always)                                         \
    F(wire::JsonValue, emails, "emails", optional)                                                 \
    F(wire::JsonValue, phones, "phones", optional)                                                 \
    F(wire::JsonValue, names, "names", optional)
ONDREL_TRANSFER_OBJECT(GetUserIdsByReverseLookup)

// The look-up of `values` of the given kind. Fails for `swaggerGeneratedUnknown`, which names no
// list.
wire::WireResult<GetUserIdsByReverseLookup> reverseLookupOf(GetUserIdsByReverseLookupType type,
                                                            const QStringList& values);

// The values of the list the type names; empty when that list is absent or not a list of texts.
QStringList reverseLookupValues(const GetUserIdsByReverseLookup& lookup);

} // namespace ondrel::second_api_client
