#pragma once

#include "api_client/src/model/workspace_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The public page of one link: its workspace, vanity name, picture and welcome message. "from" is
// passed on as received.
#define ONDREL_WIRE_FIELDS_LinkDto(F)                                                              \
    F(QString, title, "title", required)                                                           \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", required)                                 \
    F(QString, welcomeAudioUrl, "welcome_audio_url", optional)                                     \
    F(QString, welcomeWaveformUrl, "welcome_waveform_url", optional)                               \
    F(WorkspaceType, type, "type", optional)                                                       \
    F(QString, from, "from", required)
ONDREL_WIRE_RECORD(LinkDto)

} // namespace ondrel::api_client
