#include "platform/ui/type_label.h"

#include <cstdlib>
#include <cxxabi.h>

namespace ondrel::ui::detail {

QString typeLabel(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString label = QString::fromUtf8(status == 0 && name ? name : type.name());
    std::free(name);
    return label;
}

} // namespace ondrel::ui::detail
