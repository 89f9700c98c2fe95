#pragma once

#include "app/core/global_cubits/record_watch_cubit.h"
#include "domain/users/my_profile.h"
#include "domain/workspaces/workspace.h"

namespace ondrel {

struct GlobalWorkspacesState
{
    QMap<QString, Workspace> workspaces = {};
    QMap<QString, int> refCounts = {};
    QSet<QString> pendingCleanup = {};
    QMap<QString, std::optional<QString>> errors = {};
    std::optional<MyProfile> myProfile = {};

    bool operator==(const GlobalWorkspacesState& other) const
    {
        return workspaces == other.workspaces && pendingCleanup == other.pendingCleanup &&
               errors == other.errors && myProfile == other.myProfile;
    }
    std::optional<Workspace> operator[](const QString& id) const;

    // The held workspace shows its watermark to the signed-in user.
    bool shouldShowWatermark(const QString& workspaceId) const;
    bool isCurrentUserGuest(const QString& workspaceId) const;
    // False when no workspace is held at the id.
    bool isWorkspaceGuest(const QString& workspaceId, const std::optional<QString>& userId) const;
};

// The stored workspace of every held workspace id, with the signed-in user's profile for the
// guest and watermark questions.
class GlobalWorkspacesCubit final : public RecordWatchCubit<GlobalWorkspacesState, Workspace>
{
public:
    // `source`: the workspace repository's `peekWorkspace` and `watchById`; `profiles`: the
    // stored profile, the current one first.
    GlobalWorkspacesCubit(RecordSource<Workspace> source,
                          std::function<Stream<std::optional<MyProfile>>()> profiles, Clock& clock);

    QCoro::Task<void> resetForLogout() override;

private:
    void init();
    void onRecord(const QString& id, const Workspace& workspace) override;
    void onError(const QString& id, const QString& text) override;
    GlobalWorkspacesState withoutRecord(GlobalWorkspacesState state,
                                        const QString& id) const override;

    std::function<Stream<std::optional<MyProfile>>()> m_profiles;
};

} // namespace ondrel
