#pragma once

#include "api_client/src/model/completion_percentage.h"
#include "api_client/src/model/completion_status.h"
#include "api_client/src/model/total_records_to_export.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of one data-export job of a workspace. Its status is free text; its three id and error
// lists stay absent unless received or set.
#define ONDREL_WIRE_FIELDS_ExportDataResponse(F)                                                   \
    F(QString, id, "id", required)                                                                 \
    F(QString, status, "status", required)                                                         \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(wire::List<QString>, userIds, "user_ids", optional)                                          \
    F(wire::List<QString>, conversationIds, "conversation_ids", optional)                          \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, downloadUrl, "download_url", required)                                              \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)                                                     \
    F(CompletionPercentage, completionPercentage, "completion_percentage", required)               \
    F(CompletionStatus, completionStatus, "completion_status", required)                           \
    F(TotalRecordsToExport, totalRecordsToExport, "total_records_to_export", required)             \
    F(wire::List<QString>, exportErrors, "export_errors", optional)                                \
    F(QString, batchId, "batch_id", optional)
ONDREL_WIRE_RECORD(ExportDataResponse)

} // namespace ondrel::api_client
