#pragma once

#include "api_client/src/model/domain_referral_mode.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A workspace the user may join, with its domains, look, sizes and domain referral mode.
#define ONDREL_WIRE_FIELDS_JoinableWorkspace(F)                                                    \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(wire::List<QString>, domains, "domains", always)                                             \
    F(QString, watermarkUrl, "watermark_url", optional)                                            \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(wire::Number, users, "users", required)                                                      \
    F(wire::Number, channels, "channels", required)                                                \
    F(DomainReferralMode, domainReferralMode, "domain_referral_mode", required)                    \
    F(QString, domainReferralMessage, "domain_referral_message", optional)
ONDREL_WIRE_RECORD(JoinableWorkspace)

} // namespace ondrel::api_client
