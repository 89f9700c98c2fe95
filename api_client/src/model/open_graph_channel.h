#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The link-preview data of a conversation link. `isPrivate` is a boolean here, unlike the
// text of the same key in `PersonalizedChannel`.
#define ONDREL_WIRE_FIELDS_OpenGraphChannel(F)                                                     \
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
    F(bool, isPrivate, "is_private", required)                                                     \
    F(bool, isAsync, "is_async", required)                                                         \
    F(QString, creatorFirstName, "creator_first_name", optional)                                   \
    F(QString, creatorImageUrl, "creator_image_url", optional)                                     \
    F(QString, workspaceName, "workspace_name", optional)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", optional)                                 \
    F(QString, channelName, "channel_name", optional)                                              \
    F(QString, channelDescription, "channel_description", optional)                                \
    F(QString, answerBy, "answer_by", optional)
ONDREL_WIRE_RECORD(OpenGraphChannel)

} // namespace ondrel::api_client
