#include "second_api_client/models/upsert_workspace_dto_invitation_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UpsertWorkspaceDtoInvitationMode)
}
