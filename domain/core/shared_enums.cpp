#include "domain/core/shared_enums.h"

namespace ondrel {

TypeCd typeCdFromServiceCode(const QString& code)
{
    if (code == QLatin1String("standard")) {
        return TypeCd::standard;
    }
    if (code == QLatin1String("webcontact")) {
        return TypeCd::webContact;
    }
    if (code == QLatin1String("personallink")) {
        return TypeCd::personalLink;
    }
    return TypeCd::other;
}

} // namespace ondrel
