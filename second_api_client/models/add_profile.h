#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A new contact entry of the signed-in user's profile page. Sent only; the group and type
// in upper case ("CALLME", "EMAILME", ...).
#define ONDREL_TRANSFER_FIELDS_AddProfile(F)                                                       \
    F(QString, groupCd, "group_cd", required)                                                      \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(double, alsoSupportsMask, "also_supports_mask", required)
ONDREL_TRANSFER_OBJECT(AddProfile)

} // namespace ondrel::second_api_client
