#include "app/core/utils/workspace_header_snapshot.h"

#include <QHashFunctions>

namespace ondrel {

WorkspaceHeaderSnapshot WorkspaceHeaderSnapshot::of(std::shared_ptr<const Workspace> workspace,
                                                    const std::optional<QString>& viewerId)
{
    const bool watermark = workspace && workspace->shouldShowWaterMark(viewerId);
    return WorkspaceHeaderSnapshot{.workspace = std::move(workspace), .showWatermark = watermark};
}

bool WorkspaceHeaderSnapshot::operator==(const WorkspaceHeaderSnapshot& other) const
{
    if (showWatermark != other.showWatermark) {
        return false;
    }
    if (workspace == other.workspace) {
        return true;
    }
    if (!workspace || !other.workspace) {
        return false;
    }
    const Workspace& a = *workspace;
    const Workspace& b = *other.workspace;
    return a.workspaceId == b.workspaceId && a.workspaceName == b.workspaceName &&
           a.imageUrl == b.imageUrl && a.backgroundColor == b.backgroundColor;
}

std::size_t WorkspaceHeaderSnapshot::hash() const
{
    QtPrivate::QHashCombine combine;
    std::size_t seed = 0;
    if (workspace) {
        seed = combine(seed, workspace->workspaceId);
        seed = combine(seed, workspace->workspaceName);
        seed = combine(seed, workspace->imageUrl.value_or(QString()));
        seed = combine(seed, workspace->backgroundColor.value_or(0u));
    }
    return combine(seed, showWatermark);
}

} // namespace ondrel
