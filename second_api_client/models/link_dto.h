#pragma once

#include "second_api_client/models/link_dto_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The public link page of a workspace.
#define ONDREL_TRANSFER_FIELDS_LinkDto(F)                                                          \
    F(QString, title, "title", required)                                                           \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", required)                                 \
    F(QString, welcomeAudioUrl, "welcome_audio_url", optional)                                     \
    F(QString, welcomeWaveformUrl, "welcome_waveform_url", optional)                               \
    F(LinkDtoType, type, "type", always)                                                           \
    F(QString, from, "from", required)
ONDREL_TRANSFER_OBJECT(LinkDto)

} // namespace ondrel::second_api_client
