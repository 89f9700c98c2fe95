#pragma once

// What a model header of the wire family includes.
#include "api_client/wire/wire_macros.h"
#include "api_client/wire/wire_types.h"
