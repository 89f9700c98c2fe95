#include "domain/core/type_names.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ONDREL_HAVE_CXXABI 1
#endif

namespace ondrel {

QString demangledTypeName(const std::type_info& type)
{
#ifdef ONDREL_HAVE_CXXABI
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        return QString::fromUtf8(demangled.get());
    }
#endif
    QString name = QString::fromUtf8(type.name());
    // MSVC names read "class ondrel::Foo"; the keyword adds nothing.
    for (const auto& prefix : {QStringLiteral("class "), QStringLiteral("struct ")}) {
        if (name.startsWith(prefix)) {
            return name.mid(prefix.size());
        }
    }
    return name;
}

} // namespace ondrel
