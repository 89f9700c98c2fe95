#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of a batch of data exports.
#define ONDREL_WIRE_VALUES_BatchExportStatusEnum(V)                                                \
    V(created, "created")                                                                          \
    V(inProgress, "in_progress")                                                                   \
    V(compressingAndUploading, "compressing_and_uploading")                                        \
    V(completed, "completed")                                                                      \
    V(partiallyFailed, "partially_failed")                                                         \
    V(failed, "failed")
ONDREL_WIRE_ENUM(BatchExportStatusEnum)

} // namespace ondrel::api_client
