#include "domain/workspaces/suggested_workspaces.h"

namespace ondrel {

namespace {

// Same length, and every entry of `theirs` is among `mine`.
bool containsAll(const QStringList& mine, const QStringList& theirs)
{
    if (mine.size() != theirs.size()) {
        return false;
    }
    for (const QString& entry : theirs) {
        if (!mine.contains(entry)) {
            return false;
        }
    }
    return true;
}

std::size_t hashOf(const std::optional<QString>& value)
{
    return value ? qHash(*value) : 0;
}

QString text(const std::optional<QString>& value)
{
    return value ? *value : QStringLiteral("null");
}

QString listText(const QStringList& list)
{
    return QLatin1Char('[') + list.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

bool JoinableSuggestedWorkspace::operator==(const JoinableSuggestedWorkspace& o) const
{
    return id == o.id && name == o.name && containsAll(domains, o.domains) &&
           watermarkUrl == o.watermarkUrl && backgroundColor == o.backgroundColor &&
           imageUrl == o.imageUrl && users == o.users && channels == o.channels &&
           domainReferralMode == o.domainReferralMode &&
           domainReferralInstructions == o.domainReferralInstructions;
}

std::size_t JoinableSuggestedWorkspace::hash() const
{
    return qHash(id) ^ qHash(name) ^ std::hash<qsizetype>{}(domains.size()) ^ hashOf(watermarkUrl) ^
           hashOf(backgroundColor) ^ hashOf(imageUrl) ^ std::hash<qint64>{}(users) ^
           std::hash<qint64>{}(channels) ^ std::hash<int>{}(static_cast<int>(domainReferralMode)) ^
           hashOf(domainReferralInstructions);
}

QString JoinableSuggestedWorkspace::toString() const
{
    return QStringLiteral("JoinableSuggestedWorkspace(id: ") + id + QStringLiteral(", name: ") +
           name + QStringLiteral(", domains: ") + listText(domains) +
           QStringLiteral(", watermarkUrl: ") + text(watermarkUrl) +
           QStringLiteral(", backgroundColor: ") + text(backgroundColor) +
           QStringLiteral(", imageUrl: ") + text(imageUrl) + QStringLiteral(", users: ") +
           QString::number(users) + QStringLiteral(", channels: ") + QString::number(channels) +
           QStringLiteral(", domainReferralMode: DomainReferralMode.") +
           enumToText(kDomainReferralModeNames, domainReferralMode) +
           QStringLiteral(", domainReferralInstructions: ") + text(domainReferralInstructions) +
           QLatin1Char(')');
}

bool CreatableSuggestedWorkspace::operator==(const CreatableSuggestedWorkspace& o) const
{
    return domain == o.domain && numberOfUsers == o.numberOfUsers &&
           containsAll(existingWorkspaces, o.existingWorkspaces);
}

std::size_t CreatableSuggestedWorkspace::hash() const
{
    return qHash(domain) ^ std::hash<qint64>{}(numberOfUsers) ^
           std::hash<qsizetype>{}(existingWorkspaces.size());
}

QString CreatableSuggestedWorkspace::toString() const
{
    return QStringLiteral("CreatableSuggestedWorkspace(domain: ") + domain +
           QStringLiteral(", numberOfUsers: ") + QString::number(numberOfUsers) +
           QStringLiteral(", existingWorkspaces: ") + listText(existingWorkspaces) +
           QLatin1Char(')');
}

} // namespace ondrel
