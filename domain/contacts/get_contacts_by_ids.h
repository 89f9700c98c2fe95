#pragma once

#include "domain/users/base_user.h"

#include <QHash>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The people of the given ids by id: from the store while signed out of the service, else
// fetched; a failed fetch gives an empty map.
class GetContactsByIds
{
public:
    virtual ~GetContactsByIds() = default;

    virtual QCoro::Task<QHash<QString, BaseUser>> call(QStringList userIds) = 0;
};

} // namespace ondrel
