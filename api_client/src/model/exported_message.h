#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One message in export form; every field is required, the summary and parent included.
#define ONDREL_WIRE_FIELDS_ExportedMessage(F)                                                      \
    F(QString, id, "id", required)                                                                 \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, creatorFirstName, "creator_first_name", required)                                   \
    F(QString, creatorLastName, "creator_last_name", required)                                     \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(QString, transcription, "transcription", required)                                           \
    F(QString, summary, "summary", required)                                                       \
    F(QString, parentId, "parent_id", required)
ONDREL_WIRE_RECORD(ExportedMessage)

} // namespace ondrel::api_client
