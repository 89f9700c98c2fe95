#pragma once

// What a transfer-object header of the second client includes.
#include "second_api_client/transfer/transfer_macros.h"
#include "second_api_client/transfer/transfer_object.h"
