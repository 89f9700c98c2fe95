#include "platform/oidc/oidc_types.h"

namespace ondrel::oidc {

QString OidcError::toString() const
{
    QString text = message;
    if (code) {
        text += QStringLiteral(" (%1)").arg(*code);
    }
    return text;
}

} // namespace ondrel::oidc
