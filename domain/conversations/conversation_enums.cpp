#include "domain/conversations/conversation_enums.h"

namespace ondrel {

QString conversationTypeTitleKey(ConversationType type)
{
    switch (type) {
    case ConversationType::customerConversation:
        return QStringLiteral("business");
    case ConversationType::directMessage:
        return QStringLiteral("direct_message");
    case ConversationType::namedConversation:
        return QStringLiteral("named");
    case ConversationType::asyncMeeting:
        return QStringLiteral("async_meeting_type");
    case ConversationType::voiceMemo:
        return QStringLiteral("voice_memo");
    }
    return QString();
}

ConversationKind conversationKindFromString(const QString& text)
{
    return text.toLower() == u"derived" ? ConversationKind::derived : ConversationKind::standard;
}

} // namespace ondrel
