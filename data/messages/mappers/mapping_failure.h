#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>

namespace ondrel {

// The failure of reading a stored record or mapping a service answer: "<what>: <reason>".
OndrelError mappingFailure(const QString& what, const QString& reason);

} // namespace ondrel
