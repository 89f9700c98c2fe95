#pragma once

#include "domain/core/json_utils.h"

#include <QList>
#include <QUrl>

namespace ondrel {

// The kind of an entry; its code is matched ignoring case.
enum class ProfileEntryType { phone, email, link };
inline constexpr EnumTable<ProfileEntryType, 3> kProfileEntryTypeCodes{{
    {ProfileEntryType::phone, "PHONE"},
    {ProfileEntryType::email, "EMAIL"},
    {ProfileEntryType::link, "LINK"},
}};

// The action an entry is grouped under; its code is matched ignoring case.
enum class ProfileGroup {
    callMe,
    videoMe,
    emailMe,
    scheduleMe,
    messageMe,
    collaborateMe,
    payMe,
    followMe
};
inline constexpr EnumTable<ProfileGroup, 8> kProfileGroupCodes{{
    {ProfileGroup::callMe, "CALLME"},
    {ProfileGroup::videoMe, "VIDEOME"},
    {ProfileGroup::emailMe, "EMAILME"},
    {ProfileGroup::scheduleMe, "SCHEDULEME"},
    {ProfileGroup::messageMe, "MESSAGEME"},
    {ProfileGroup::collaborateMe, "COLLABORATE"},
    {ProfileGroup::payMe, "PAYME"},
    {ProfileGroup::followMe, "FOLLOWME"},
}};

// The extra channels a phone number supports, one bit each in the service's mask.
enum class SupportOption { sms = 1, videoFaceTime = 2, audioFaceTime = 4, whatsApp = 8 };

// The bitwise or of the options' bits; 0 for none.
qint64 toMask(const QList<SupportOption>& options);

// One contact entry of a profile: a phone number, address or link under an action.
struct UserProfileEntry
{
    std::optional<QString> entryGuid = {};
    std::optional<QString> groupCd = {};
    std::optional<QString> typeCd = {};
    std::optional<QString> labelTxt = {};
    std::optional<QString> valueTxt = {};
    std::optional<qint64> alsoSupportsMask = {};

    // An omitted argument keeps the value; the group and type are always kept.
    struct Changes
    {
        std::optional<QString> entryGuid = {};
        std::optional<QString> labelTxt = {};
        std::optional<QString> valueTxt = {};
        std::optional<qint64> alsoSupportsMask = {};
    };
    UserProfileEntry copyWith(const Changes& changes) const;

    std::optional<ProfileEntryType> type() const;
    bool isPhone() const { return type() == ProfileEntryType::phone; }
    bool isEmail() const { return type() == ProfileEntryType::email; }
    bool isLink() const { return type() == ProfileEntryType::link; }
    std::optional<ProfileGroup> group() const;
    // The options whose bit is set, in the order sms, videoFaceTime, audioFaceTime, whatsApp.
    QList<SupportOption> supportOptions() const;
    // "tel:" or "mailto:" plus the value, or the web link (an "https://" prefix when it has no
    // scheme). A link with another scheme than http or https opens nothing, nor does an empty
    // value, an unknown type or a value that does not parse.
    std::optional<QUrl> actionUri() const;

    bool operator==(const UserProfileEntry&) const = default;
    // "entry_guid", "group_cd", "type_cd", "label_txt", "value_txt", "also_supports_mask".
    json::Json toJson() const;
    static Result<UserProfileEntry> fromJson(const json::Json& value);
};

} // namespace ondrel
