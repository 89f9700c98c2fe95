#pragma once

#include "api_client/src/model/profile_entry_group.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One line of a user's profile telling others how to reach the user.
#define ONDREL_WIRE_FIELDS_UserEntryDto(F)                                                         \
    F(QString, entryGuid, "entry_guid", required)                                                  \
    F(ProfileEntryGroup, groupCd, "group_cd", required)                                            \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(wire::Number, alsoSupportsMask, "also_supports_mask", required)
ONDREL_WIRE_RECORD(UserEntryDto)

} // namespace ondrel::api_client
