#pragma once

#include "domain/workspaces/workspace_enums.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace ondrel {

// An existing workspace of the user's e-mail domain that the user could join.
struct JoinableSuggestedWorkspace
{
    QString id = {};
    QString name = {};
    QStringList domains = {};
    std::optional<QString> watermarkUrl = {};
    // As the service gives it ("#rrggbb"); not converted here.
    std::optional<QString> backgroundColor = {};
    std::optional<QString> imageUrl = {};
    qint64 users = 0;
    qint64 channels = 0;
    DomainReferralMode domainReferralMode = DomainReferralMode::unknown;
    std::optional<QString> domainReferralInstructions = {};

    // The domain lists compare by length and by every domain of `other` occurring in this list,
    // in any order; with duplicates the test is one-sided, as the service's clients expect.
    bool operator==(const JoinableSuggestedWorkspace& other) const;
    // The exclusive or of the fields' hashes, the domain list contributing only its length.
    std::size_t hash() const;
    QString toString() const;
};

// An e-mail domain for which the user could create a workspace.
struct CreatableSuggestedWorkspace
{
    QString domain = {};
    qint64 numberOfUsers = 0;
    QStringList existingWorkspaces = {};

    // The same one-sided, order-free list comparison as the joinable suggestion.
    bool operator==(const CreatableSuggestedWorkspace& other) const;
    std::size_t hash() const;
    QString toString() const;
};

struct SuggestedWorkspacesResponse
{
    QList<JoinableSuggestedWorkspace> joinableWorkspaces = {};
    QList<CreatableSuggestedWorkspace> creatableWorkspaces = {};
};

} // namespace ondrel
