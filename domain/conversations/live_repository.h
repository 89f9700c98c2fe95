#pragma once

namespace ondrel {

// The live-mode repository as the sync sees it.
class LiveRepository
{
public:
    virtual ~LiveRepository() = default;

    // Tells the live-mode listeners that the live settings changed; returns at once.
    virtual void handleSettingsChanged() = 0;
};

} // namespace ondrel
