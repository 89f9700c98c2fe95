#include "data/preferences/session/session_tab_sync.h"

namespace ondrel {

QVariantMap SessionTabSync::signedInMessage(const QString& userId)
{
    return {{QStringLiteral("kind"), QStringLiteral("signedIn")},
            {QStringLiteral("userId"), userId}};
}

QVariantMap SessionTabSync::signedOutMessage()
{
    return {{QStringLiteral("kind"), QStringLiteral("signedOut")}};
}

} // namespace ondrel
