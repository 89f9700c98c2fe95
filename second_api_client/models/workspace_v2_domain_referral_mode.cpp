#include "second_api_client/models/workspace_v2_domain_referral_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(WorkspaceV2DomainReferralMode)
}
