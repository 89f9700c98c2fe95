#pragma once

#include "api_client/src/model/ondrel_link_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The preview record of a link page.
#define ONDREL_WIRE_FIELDS_OndrelLink(F)                                                           \
    F(QString, url, "url", required)                                                               \
    F(QString, title, "title", required)                                                           \
    F(QString, description, "description", optional)                                               \
    F(QString, author, "author", optional)                                                         \
    F(QString, locale, "locale", optional)                                                         \
    F(OndrelLinkTypeEnum, type, "type", optional)                                                  \
    F(QString, sitename, "sitename", optional)                                                     \
    F(QString, audioUrl, "audio_url", optional)                                                    \
    F(QString, audioType, "audio_type", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, imageType, "image_type", optional)                                                  \
    F(wire::Number, imageWidth, "image_width", optional)                                           \
    F(wire::Number, imageHeight, "image_height", optional)                                         \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", optional)                                                    \
    F(QString, vanityName, "vanity_name", required)
ONDREL_WIRE_RECORD(OndrelLink)

} // namespace ondrel::api_client
