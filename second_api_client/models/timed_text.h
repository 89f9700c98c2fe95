#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One piece of a time-coded text: the text, its start and end in milliseconds.
#define ONDREL_TRANSFER_FIELDS_TimedText(F)                                                        \
    F(QString, t, "t", required)                                                                   \
    F(double, s, "s", required)                                                                    \
    F(double, e, "e", required)
ONDREL_TRANSFER_OBJECT(TimedText)

} // namespace ondrel::second_api_client
