#include "data/contacts/user_mapper.h"

namespace ondrel {

namespace {

std::optional<QString> groupCodeOf(second_api_client::UserEntryDtoGroupCd group)
{
    using Group = second_api_client::UserEntryDtoGroupCd;
    switch (group) {
    case Group::callme:
        return QStringLiteral("callme");
    case Group::emailme:
        return QStringLiteral("emailme");
    case Group::other:
        return QStringLiteral("other");
    case Group::videome:
        return QStringLiteral("videome");
    case Group::messageme:
        return QStringLiteral("messageme");
    case Group::scheduleme:
        return QStringLiteral("scheduleme");
    case Group::collaborate:
        return QStringLiteral("collaborate");
    case Group::payme:
        return QStringLiteral("payme");
    default:
        return std::nullopt;
    }
}

} // namespace

UserProfileEntry UserMapper::fromSwaggerUserEntryDto(const second_api_client::UserEntryDto& entry)
{
    return UserProfileEntry{
        .entryGuid = entry.entryGuid(),
        .groupCd = groupCodeOf(entry.groupCd()),
        .typeCd = entry.typeCd(),
        .labelTxt = entry.labelTxt(),
        .valueTxt = entry.valueTxt(),
        .alsoSupportsMask = qint64(entry.alsoSupportsMask()),
    };
}

QList<UserProfileEntry>
UserMapper::fromSwaggerUserEntryDtoList(const wire::List<second_api_client::UserEntryDto>& entries)
{
    QList<UserProfileEntry> out;
    out.reserve(entries.size());
    for (const second_api_client::UserEntryDto& entry : entries) {
        out.append(fromSwaggerUserEntryDto(entry));
    }
    return out;
}

} // namespace ondrel
