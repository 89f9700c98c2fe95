#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The campaign attribution of a version-2 message and of the message start bodies; an empty one is
// written as {}.
#define ONDREL_WIRE_FIELDS_UtmData(F)                                                              \
    F(QString, utmSource, "utm_source", optional)                                                  \
    F(QString, utmMedium, "utm_medium", optional)                                                  \
    F(QString, utmCampaign, "utm_campaign", optional)                                              \
    F(QString, utmTerm, "utm_term", optional)                                                      \
    F(QString, utmContent, "utm_content", optional)
ONDREL_WIRE_RECORD(UtmData)

} // namespace ondrel::api_client
