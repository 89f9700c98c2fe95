#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The campaign attribution of the version-5 conversation bodies; written exactly as UtmData.
#define ONDREL_WIRE_FIELDS_V5UtmDataPayload(F)                                                     \
    F(QString, utmSource, "utm_source", optional)                                                  \
    F(QString, utmMedium, "utm_medium", optional)                                                  \
    F(QString, utmCampaign, "utm_campaign", optional)                                              \
    F(QString, utmTerm, "utm_term", optional)                                                      \
    F(QString, utmContent, "utm_content", optional)
ONDREL_WIRE_RECORD(V5UtmDataPayload)

} // namespace ondrel::api_client
