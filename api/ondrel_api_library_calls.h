#pragma once

namespace ondrel {

class OndrelApi;

// The facade's calls for folders, labels, playlists, voice memos, AI, agents, integrations, action items, inbox, sharing, attachments, asks, live settings and the sync feed.
// A base of `OndrelApi`, kept in its own file so each family of calls grows apart; callers use
// them as members of `OndrelApi`.
class OndrelApiLibraryCalls
{
public:

protected:
    explicit OndrelApiLibraryCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiLibraryCalls() = default;
    OndrelApiLibraryCalls(const OndrelApiLibraryCalls&) = delete;
    OndrelApiLibraryCalls& operator=(const OndrelApiLibraryCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;
};

} // namespace ondrel
