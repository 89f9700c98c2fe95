#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A file's address, name and media type. Its media-type key is "mimetype", without the underscore
// of "mime_type".
#define ONDREL_WIRE_FIELDS_AttachmentUrl(F)                                                        \
    F(QString, url, "url", required)                                                               \
    F(QString, filename, "filename", required)                                                     \
    F(QString, mimetype, "mimetype", required)
ONDREL_WIRE_RECORD(AttachmentUrl)

} // namespace ondrel::api_client
