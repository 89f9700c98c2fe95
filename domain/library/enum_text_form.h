#pragma once

#include "domain/core/enum_table.h"

#include <QString>

namespace ondrel {

// The text form of an enum value in logs and record text forms: the enum's name, a point and the
// value's name ("RecentItemType.contact").
template <class E, std::size_t N>
QString enumTextForm(const char* enumName, const EnumTable<E, N>& table, E value)
{
    return QString::fromUtf8(enumName) + u'.' + enumToText(table, value);
}

} // namespace ondrel
