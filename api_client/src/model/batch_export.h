#pragma once

#include "api_client/src/model/batch_export_status_enum.h"
#include "api_client/src/model/batch_total_records.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The summary of one batch of data exports.
#define ONDREL_WIRE_FIELDS_BatchExport(F)                                                          \
    F(QString, batchId, "batch_id", required)                                                      \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)                                                     \
    F(DateTime, expiresAt, "expires_at", optional)                                                 \
    F(BatchExportStatusEnum, status, "status", required)                                           \
    F(bool, hasErrors, "has_errors", required)                                                     \
    F(BatchTotalRecords, totalRecords, "total_records", required)
ONDREL_WIRE_RECORD(BatchExport)

} // namespace ondrel::api_client
