#pragma once

#include "domain/core/enum_table.h"

#include <QHashFunctions>
#include <QString>

namespace ondrel {

// Whether a person is listening to a message right now.
enum class ListenerStatus { away, listening };

inline constexpr EnumTable<ListenerStatus, 2> kListenerStatusNames{{
    {ListenerStatus::away, "away"},
    {ListenerStatus::listening, "listening"},
}};

// One listener of a message: the listener's user id (for a recording through a personal or
// business link, the workspace id), the display name and avatar when known (empty otherwise) and
// the status. Two listeners that differ only in their names are equal: a name arriving later does
// not make a new listener.
struct OndrelListener
{
    QString id = {};
    QString name = {};
    ListenerStatus status = ListenerStatus::listening;
    QString imageUrl = {};

    friend bool operator==(const OndrelListener& a, const OndrelListener& b)
    {
        return a.id == b.id && a.status == b.status && a.imageUrl == b.imageUrl;
    }
};

inline size_t qHash(const OndrelListener& listener, size_t seed = 0) noexcept
{
    return qHashMulti(seed, listener.id, static_cast<int>(listener.status), listener.imageUrl);
}

} // namespace ondrel
