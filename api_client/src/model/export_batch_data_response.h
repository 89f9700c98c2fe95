#pragma once

#include "api_client/src/model/export_data_response.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Export jobs with the totals of batches, users, conversations and messages.
#define ONDREL_WIRE_FIELDS_ExportBatchDataResponse(F)                                              \
    F(wire::Number, totalBatches, "total_batches", required)                                       \
    F(wire::Number, totalUsers, "total_users", required)                                           \
    F(wire::Number, totalChannels, "total_channels", required)                                     \
    F(wire::Number, totalMessages, "total_messages", required)                                     \
    F(wire::List<ExportDataResponse>, batchExports, "batch_exports", always)                       \
    F(QString, batchId, "batch_id", optional)
ONDREL_WIRE_RECORD(ExportBatchDataResponse)

} // namespace ondrel::api_client
