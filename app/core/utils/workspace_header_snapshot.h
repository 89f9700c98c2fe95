#pragma once

#include "domain/workspaces/workspace.h"

#include <memory>
#include <optional>

namespace ondrel {

// What a conversation's header draws of its workspace: when two snapshots are equal the header
// need not be redrawn. Only the fields the header shows take part (id, name, image, background
// colour) and whether the watermark shows.
struct WorkspaceHeaderSnapshot
{
    std::shared_ptr<const Workspace> workspace;
    bool showWatermark = false;

    // The snapshot of `workspace` as `viewerId` sees it.
    static WorkspaceHeaderSnapshot of(std::shared_ptr<const Workspace> workspace,
                                      const std::optional<QString>& viewerId);

    bool operator==(const WorkspaceHeaderSnapshot& other) const;
    std::size_t hash() const;
};

} // namespace ondrel

template <> struct std::hash<ondrel::WorkspaceHeaderSnapshot>
{
    std::size_t operator()(const ondrel::WorkspaceHeaderSnapshot& value) const noexcept
    {
        return value.hash();
    }
};
