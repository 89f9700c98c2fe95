#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The Open Graph description of a workspace's public page. Every key after "title" is written only
// when set and may never be null.
#define ONDREL_WIRE_FIELDS_OpenGraphWorkspace(F)                                                   \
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
    F(wire::Number, imageHeight, "image_height", optional)
ONDREL_WIRE_RECORD(OpenGraphWorkspace)

} // namespace ondrel::api_client
