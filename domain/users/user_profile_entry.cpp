#include "domain/users/user_profile_entry.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

template <class E, std::size_t N>
std::optional<E> byCode(const EnumTable<E, N>& table, const std::optional<QString>& code)
{
    if (!code) {
        return std::nullopt;
    }
    for (const auto& row : table) {
        if (QString::fromLatin1(row.text).toLower() == code->toLower()) {
            return row.value;
        }
    }
    return std::nullopt;
}

constexpr SupportOption kSupportOptionOrder[] = {SupportOption::sms, SupportOption::videoFaceTime,
                                                 SupportOption::audioFaceTime,
                                                 SupportOption::whatsApp};

} // namespace

qint64 toMask(const QList<SupportOption>& options)
{
    qint64 mask = 0;
    for (SupportOption option : options) {
        mask |= static_cast<qint64>(option);
    }
    return mask;
}

UserProfileEntry UserProfileEntry::copyWith(const Changes& c) const
{
    UserProfileEntry copy = *this;
    copy.entryGuid = c.entryGuid ? c.entryGuid : entryGuid;
    copy.labelTxt = c.labelTxt ? c.labelTxt : labelTxt;
    copy.valueTxt = c.valueTxt ? c.valueTxt : valueTxt;
    copy.alsoSupportsMask = c.alsoSupportsMask ? c.alsoSupportsMask : alsoSupportsMask;
    return copy;
}

std::optional<ProfileEntryType> UserProfileEntry::type() const
{
    return byCode(kProfileEntryTypeCodes, typeCd);
}

std::optional<ProfileGroup> UserProfileEntry::group() const
{
    return byCode(kProfileGroupCodes, groupCd);
}

QList<SupportOption> UserProfileEntry::supportOptions() const
{
    QList<SupportOption> options;
    const qint64 mask = alsoSupportsMask.value_or(0);
    for (SupportOption option : kSupportOptionOrder) {
        if (mask & static_cast<qint64>(option)) {
            options.append(option);
        }
    }
    return options;
}

std::optional<QUrl> UserProfileEntry::actionUri() const
{
    const QString value = valueTxt.value_or(QString());
    const std::optional<ProfileEntryType> kind = type();
    if (value.isEmpty() || !kind) {
        return std::nullopt;
    }
    QString text;
    switch (*kind) {
    case ProfileEntryType::phone:
        text = QStringLiteral("tel:") + value;
        break;
    case ProfileEntryType::email:
        text = QStringLiteral("mailto:") + value;
        break;
    case ProfileEntryType::link:
        text = value.startsWith(QLatin1String("http")) ? value : QStringLiteral("https://") + value;
        break;
    }
    const QUrl url(text);
    if (!url.isValid()) {
        return std::nullopt;
    }
    // Another person's profile must not open "httpx:" or other schemes that merely start alike.
    if (*kind == ProfileEntryType::link && url.scheme() != QLatin1String("http") &&
        url.scheme() != QLatin1String("https")) {
        return std::nullopt;
    }
    return url;
}

json::Json UserProfileEntry::toJson() const
{
    json::Json out = json::object();
    json::put(out, "entry_guid", entryGuid);
    json::put(out, "group_cd", groupCd);
    json::put(out, "type_cd", typeCd);
    json::put(out, "label_txt", labelTxt);
    json::put(out, "value_txt", valueTxt);
    json::put(out, "also_supports_mask", alsoSupportsMask);
    return out;
}

Result<UserProfileEntry> UserProfileEntry::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UserProfileEntry"));
    UserProfileEntry entry{
        .entryGuid = r.optString("entry_guid"),
        .groupCd = r.optString("group_cd"),
        .typeCd = r.optString("type_cd"),
        .labelTxt = r.optString("label_txt"),
        .valueTxt = r.optString("value_txt"),
        .alsoSupportsMask = r.optInteger("also_supports_mask"),
    };
    return r.finish(std::move(entry));
}

} // namespace ondrel
