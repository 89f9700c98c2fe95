#pragma once

#include <QString>
#include <typeinfo>

namespace ondrel {

// The readable name of a C++ type ("ondrel::FooCubit", "std::runtime_error") for logs, counters
// and crash reports.
QString demangledTypeName(const std::type_info& type);

} // namespace ondrel
