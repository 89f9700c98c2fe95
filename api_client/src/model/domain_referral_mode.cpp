#include "api_client/src/model/domain_referral_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(DomainReferralMode)
} // namespace ondrel::api_client
