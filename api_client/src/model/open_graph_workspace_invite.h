#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The link-preview data of a workspace invitation link, with the inviter and the workspace.
#define ONDREL_WIRE_FIELDS_OpenGraphWorkspaceInvite(F)                                             \
    F(QString, url, "url", required)                                                               \
    F(QString, title, "title", required)                                                           \
    F(QString, description, "description", optional)                                               \
    F(QString, author, "author", optional)                                                         \
    F(QString, locale, "locale", optional)                                                         \
    F(QString, type, "type", optional)                                                             \
    F(QString, sitename, "sitename", optional)                                                     \
    F(QString, audioUrl, "audio_url", optional)                                                    \
    F(QString, audioType, "audio_type", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, imageType, "image_type", optional)                                                  \
    F(wire::Number, imageWidth, "image_width", optional)                                           \
    F(wire::Number, imageHeight, "image_height", optional)                                         \
    F(QString, inviterFirstName, "inviter_first_name", optional)                                   \
    F(QString, inviterLastName, "inviter_last_name", optional)                                     \
    F(QString, inviterImageUrl, "inviter_image_url", optional)                                     \
    F(QString, workspaceName, "workspace_name", optional)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", optional)                                 \
    F(QString, workspaceDescription, "workspace_description", optional)
ONDREL_WIRE_RECORD(OpenGraphWorkspaceInvite)

} // namespace ondrel::api_client
