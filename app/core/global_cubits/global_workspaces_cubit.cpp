#include "app/core/global_cubits/global_workspaces_cubit.h"

namespace ondrel {

std::optional<Workspace> GlobalWorkspacesState::operator[](const QString& id) const
{
    const auto found = workspaces.constFind(id);
    return found == workspaces.constEnd() ? std::nullopt : std::optional<Workspace>(*found);
}

bool GlobalWorkspacesState::shouldShowWatermark(const QString& workspaceId) const
{
    const std::optional<Workspace> workspace = (*this)[workspaceId];
    return workspace && myProfile && workspace->shouldShowWaterMark(myProfile->id);
}

bool GlobalWorkspacesState::isCurrentUserGuest(const QString& workspaceId) const
{
    return myProfile && isWorkspaceGuest(workspaceId, myProfile->id);
}

bool GlobalWorkspacesState::isWorkspaceGuest(const QString& workspaceId,
                                             const std::optional<QString>& userId) const
{
    const std::optional<Workspace> workspace = (*this)[workspaceId];
    return workspace && workspace->isWorkspaceGuest(userId);
}

GlobalWorkspacesCubit::GlobalWorkspacesCubit(
    RecordSource<Workspace> source, std::function<Stream<std::optional<MyProfile>>()> profiles,
    Clock& clock)
    : RecordWatchCubit(GlobalWorkspacesState{}, std::move(source), clock),
      m_profiles(std::move(profiles))
{
    init();
}

void GlobalWorkspacesCubit::init()
{
    if (!m_profiles) {
        return;
    }
    safeSubscribe(m_profiles().listen([this](const std::optional<MyProfile>& profile) {
        if (profile) {
            GlobalWorkspacesState next = state();
            next.myProfile = profile;
            emitState(std::move(next));
        }
    }));
}

QCoro::Task<void> GlobalWorkspacesCubit::resetForLogout()
{
    co_await RecordWatchCubit::resetForLogout();
    safeUnsubscribe();
    emitState(initialState());
    init();
}

void GlobalWorkspacesCubit::onRecord(const QString& id, const Workspace& workspace)
{
    GlobalWorkspacesState next = state();
    next.workspaces.insert(id, workspace);
    next.errors.remove(id);
    emitState(std::move(next));
}

void GlobalWorkspacesCubit::onError(const QString& id, const QString& text)
{
    GlobalWorkspacesState next = state();
    next.errors.insert(id, text);
    emitState(std::move(next));
}

GlobalWorkspacesState GlobalWorkspacesCubit::withoutRecord(GlobalWorkspacesState state,
                                                           const QString& id) const
{
    state.workspaces.remove(id);
    state.errors.remove(id);
    return state;
}

} // namespace ondrel
