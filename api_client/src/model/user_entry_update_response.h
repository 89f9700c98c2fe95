#pragma once

#include "api_client/src/model/profile_entry_group.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A profile entry with the id of the user who owns it: the shape of the answer to creating or
// changing an entry.
#define ONDREL_WIRE_FIELDS_UserEntryUpdateResponse(F)                                              \
    F(QString, entryGuid, "entry_guid", required)                                                  \
    F(ProfileEntryGroup, groupCd, "group_cd", required)                                            \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(wire::Number, alsoSupportsMask, "also_supports_mask", required)                              \
    F(QString, userGuid, "user_guid", required)
ONDREL_WIRE_RECORD(UserEntryUpdateResponse)

} // namespace ondrel::api_client
