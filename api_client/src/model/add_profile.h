#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new profile entry. The group is plain text here, written and read unchanged, unlike the
// ProfileEntryGroup of a stored entry.
#define ONDREL_WIRE_FIELDS_AddProfile(F)                                                           \
    F(QString, groupCd, "group_cd", required)                                                      \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(wire::Number, alsoSupportsMask, "also_supports_mask", required)
ONDREL_WIRE_RECORD(AddProfile)

} // namespace ondrel::api_client
