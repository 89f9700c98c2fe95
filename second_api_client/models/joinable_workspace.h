#pragma once

#include "second_api_client/models/joinable_workspace_domain_referral_mode.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A suggested workspace the user may join; `users` and `channels` are counts.
#define ONDREL_TRANSFER_FIELDS_JoinableWorkspace(F)                                                \
    F(QString, id, "id", required)                                                                 \
    F(QString, name, "name", required)                                                             \
    F(transfer::List<QString>, domains, "domains", always)                                         \
    F(QString, watermarkUrl, "watermark_url", optional)                                            \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(double, users, "users", required)                                                            \
    F(double, channels, "channels", required)                                                      \
    F(JoinableWorkspaceDomainReferralMode, domainReferralMode, "domain_referral_mode", always)     \
    F(QString, domainReferralMessage, "domain_referral_message", optional)
ONDREL_TRANSFER_OBJECT(JoinableWorkspace)

} // namespace ondrel::second_api_client
