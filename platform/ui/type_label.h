#pragma once

#include <QString>
#include <typeinfo>

namespace ondrel::ui::detail {

// The readable name of a type, for messages ("ondrel::FooCubit").
QString typeLabel(const std::type_info& type);

} // namespace ondrel::ui::detail
