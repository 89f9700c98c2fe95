#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The campaign tags a message was sent with.
#define ONDREL_TRANSFER_FIELDS_UtmData(F)                                                          \
    F(QString, utmSource, "utm_source", optional)                                                  \
    F(QString, utmMedium, "utm_medium", optional)                                                  \
    F(QString, utmCampaign, "utm_campaign", optional)                                              \
    F(QString, utmTerm, "utm_term", optional)                                                      \
    F(QString, utmContent, "utm_content", optional)
ONDREL_TRANSFER_OBJECT(UtmData)

} // namespace ondrel::second_api_client
