#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An AI response in one language, in up to four forms: structured (lists of text by key), plain
// text, HTML and Markdown.
#define ONDREL_WIRE_FIELDS_ResponseByLanguage(F)                                                   \
    F(QString, language, "language", required)                                                     \
    F(wire::Map<wire::List<QString>>, json, "json", optional)                                      \
    F(QString, text, "text", optional)                                                             \
    F(QString, html, "html", optional)                                                             \
    F(QString, markdown, "markdown", optional)
ONDREL_WIRE_RECORD(ResponseByLanguage)

} // namespace ondrel::api_client
