#pragma once

namespace ondrel {

class OndrelApi;

// The facade's calls for sign-in, users, identities, contacts, workspaces, single sign-on and public links.
// A base of `OndrelApi`, kept in its own file so each family of calls grows apart; callers use
// them as members of `OndrelApi`.
class OndrelApiAccountCalls
{
public:

protected:
    explicit OndrelApiAccountCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiAccountCalls() = default;
    OndrelApiAccountCalls(const OndrelApiAccountCalls&) = delete;
    OndrelApiAccountCalls& operator=(const OndrelApiAccountCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;
};

} // namespace ondrel
