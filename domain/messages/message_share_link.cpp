#include "domain/messages/message_share_link.h"

namespace ondrel {

ShareLinkAccessType shareLinkAccessTypeFromText(QStringView text)
{
    return enumFromText(kShareLinkAccessTypeTexts, text).value_or(ShareLinkAccessType::unknown);
}

ShareLinkSpecifiedAccessType shareLinkSpecifiedAccessTypeFromText(QStringView text)
{
    return enumFromText(kShareLinkSpecifiedAccessTypeTexts, text)
        .value_or(ShareLinkSpecifiedAccessType::unknown);
}

ShareLinkShareType shareLinkShareTypeFromText(QStringView text)
{
    return enumFromText(kShareLinkShareTypeTexts, text).value_or(ShareLinkShareType::unknown);
}

ShareLinkReplyType shareLinkReplyTypeFromText(QStringView text)
{
    if (text == QLatin1String("private_only")) {
        return ShareLinkReplyType::privateOnly;
    }
    return enumFromText(kShareLinkReplyTypeTexts, text).value_or(ShareLinkReplyType::unknown);
}

} // namespace ondrel
