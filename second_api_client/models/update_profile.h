#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A changed contact entry of the profile page; the entry is named by its id, last. Sent
// only.
#define ONDREL_TRANSFER_FIELDS_UpdateProfile(F)                                                    \
    F(QString, groupCd, "group_cd", required)                                                      \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(double, alsoSupportsMask, "also_supports_mask", required)                                    \
    F(QString, entryGuid, "entry_guid", required)
ONDREL_TRANSFER_OBJECT(UpdateProfile)

} // namespace ondrel::second_api_client
