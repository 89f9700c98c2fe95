#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A changed profile entry: the fields of AddProfile, then the entry's id, optional and last.
#define ONDREL_WIRE_FIELDS_UpdateProfile(F)                                                        \
    F(QString, groupCd, "group_cd", required)                                                      \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(wire::Number, alsoSupportsMask, "also_supports_mask", required)                              \
    F(QString, entryGuid, "entry_guid", optional)
ONDREL_WIRE_RECORD(UpdateProfile)

} // namespace ondrel::api_client
