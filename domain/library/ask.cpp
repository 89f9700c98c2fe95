#include "domain/library/ask.h"

namespace ondrel {

AskType askTypeFromWire(const std::optional<QString>& text)
{
    static constexpr EnumTable<AskType, 6> kWireTexts{{
        {AskType::singleChoice, "single_choice"},
        {AskType::multiChoice, "multi_choice"},
        {AskType::form, "form"},
        {AskType::freeText, "free_text"},
        {AskType::permissionRequest, "permission_request"},
        {AskType::connectAccount, "connect_account"},
    }};
    if (!text) {
        return AskType::unknown;
    }
    return enumFromText(kWireTexts, *text).value_or(AskType::unknown);
}

AskStatus askStatusFromWire(const std::optional<QString>& text)
{
    if (!text) {
        return AskStatus::unknown;
    }
    return enumFromText(kAskStatusNames, *text).value_or(AskStatus::unknown);
}

QStringList AskAnswer::chosenOptionIds() const
{
    QStringList ids;
    if (actionId) {
        ids.append(*actionId);
    }
    ids.append(optionIds);
    return ids;
}

bool Ask::isChoice() const
{
    const bool choiceType = type == AskType::singleChoice || type == AskType::multiChoice ||
                            type == AskType::permissionRequest;
    return choiceType && !options.isEmpty();
}

bool Ask::canRespond(const std::optional<QString>& userId) const
{
    if (!responders) {
        return true;
    }
    if (!userId) {
        return false;
    }
    return responders->contains(*userId);
}

bool Ask::isPastExpiry(const DateTime& now) const
{
    if (!expiresAt) {
        return false;
    }
    return !now.isBefore(*expiresAt);
}

} // namespace ondrel
