#pragma once

namespace ondrel {

class OndrelApi;

// The facade's calls for messages, reactions and message attachments: reading and searching messages, the audio redirect, heard positions, changing and deleting messages, reactions.
// A base of `OndrelApi`, kept in its own file so each family of calls grows apart; callers use
// them as members of `OndrelApi`.
class OndrelApiMessageCalls
{
public:

protected:
    explicit OndrelApiMessageCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiMessageCalls() = default;
    OndrelApiMessageCalls(const OndrelApiMessageCalls&) = delete;
    OndrelApiMessageCalls& operator=(const OndrelApiMessageCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;
};

} // namespace ondrel
