#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One line of the client log sent to the service. The facade fills the line only.
#define ONDREL_TRANSFER_FIELDS_ClientLogDto(F)                                                     \
    F(QString, msg, "msg", required)                                                               \
    F(QString, url, "url", optional)                                                               \
    F(double, line, "line", optional)
ONDREL_TRANSFER_OBJECT(ClientLogDto)

} // namespace ondrel::second_api_client
