#pragma once

namespace ondrel {

// Implemented by repositories with an in-memory peek cache, for the developer menu.
class PeekCacheDiagnostics
{
public:
    virtual ~PeekCacheDiagnostics() = default;

    virtual int getPeekCacheSize() const = 0;
    virtual void clearPeekCache() = 0;
};

} // namespace ondrel
