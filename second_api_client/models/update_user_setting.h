#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One preference of the user ("pref-email-time": minutes after midnight of the daily
// e-mail, in decimal digits). Sent only.
#define ONDREL_TRANSFER_FIELDS_UpdateUserSetting(F)                                                \
    F(QString, name, "name", required)                                                             \
    F(QString, value, "value", required)
ONDREL_TRANSFER_OBJECT(UpdateUserSetting)

} // namespace ondrel::second_api_client
