#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The campaign attribution inside a version-6 message: its fields may be null, and "utm_content"
// comes before "utm_term".
#define ONDREL_WIRE_FIELDS_UtmDataV5(F)                                                            \
    F(QString, utmSource, "utm_source", optionalNullable)                                          \
    F(QString, utmMedium, "utm_medium", optionalNullable)                                          \
    F(QString, utmCampaign, "utm_campaign", optionalNullable)                                      \
    F(QString, utmContent, "utm_content", optionalNullable)                                        \
    F(QString, utmTerm, "utm_term", optionalNullable)
ONDREL_WIRE_RECORD(UtmDataV5)

} // namespace ondrel::api_client
