#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// An AI result in one language, in several renderings. "json" holds any non-null values,
// kept as they came; a null member fails the read.
#define ONDREL_TRANSFER_FIELDS_ResponseByLanguage(F)                                               \
    F(QString, language, "language", required)                                                     \
    F(transfer::Map<wire::JsonValue>, json, "json", always)                                        \
    F(QString, text, "text", optional)                                                             \
    F(QString, html, "html", optional)                                                             \
    F(QString, markdown, "markdown", optional)
ONDREL_TRANSFER_OBJECT(ResponseByLanguage)

} // namespace ondrel::second_api_client
