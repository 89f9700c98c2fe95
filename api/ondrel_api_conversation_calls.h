#pragma once

namespace ondrel {

class OndrelApi;

// The facade's calls for conversations and async meetings: reading, joining, leaving, members and roles, creating, updating and deleting conversations, async meetings, the AI-chat body, web contact and the typing signal.
// A base of `OndrelApi`, kept in its own file so each family of calls grows apart; callers use
// them as members of `OndrelApi`.
class OndrelApiConversationCalls
{
public:

protected:
    explicit OndrelApiConversationCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiConversationCalls() = default;
    OndrelApiConversationCalls(const OndrelApiConversationCalls&) = delete;
    OndrelApiConversationCalls& operator=(const OndrelApiConversationCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;
};

} // namespace ondrel
