#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// The kind of answer an ask expects.
enum class AskType {
    singleChoice,
    multiChoice,
    form,
    freeText,
    permissionRequest,
    connectAccount,
    unknown
};
inline constexpr EnumTable<AskType, 7> kAskTypeNames{{
    {AskType::singleChoice, "singleChoice"},
    {AskType::multiChoice, "multiChoice"},
    {AskType::form, "form"},
    {AskType::freeText, "freeText"},
    {AskType::permissionRequest, "permissionRequest"},
    {AskType::connectAccount, "connectAccount"},
    {AskType::unknown, "unknown"},
}};
// The service's texts: "single_choice", "multi_choice", "form", "free_text",
// "permission_request", "connect_account"; anything else, or none, is `unknown`.
AskType askTypeFromWire(const std::optional<QString>& text);

enum class AskStatus { pending, answered, expired, canceled, unknown };
inline constexpr EnumTable<AskStatus, 5> kAskStatusNames{{
    {AskStatus::pending, "pending"},
    {AskStatus::answered, "answered"},
    {AskStatus::expired, "expired"},
    {AskStatus::canceled, "canceled"},
    {AskStatus::unknown, "unknown"},
}};
// "pending", "answered", "expired", "canceled"; anything else, or none, is `unknown`.
AskStatus askStatusFromWire(const std::optional<QString>& text);

enum class AskConnectMode { connect, reconnect };
inline constexpr EnumTable<AskConnectMode, 2> kAskConnectModeNames{{
    {AskConnectMode::connect, "connect"},
    {AskConnectMode::reconnect, "reconnect"},
}};

struct AskOption
{
    QString id = {};
    QString label = {};

    bool operator==(const AskOption&) const = default;
};

// A label and value row shown with the question.
struct AskDetail
{
    QString label = {};
    QString value = {};

    bool operator==(const AskDetail&) const = default;
};

struct AskConnectProvider
{
    QString id = {};
    QString label = {};

    bool operator==(const AskConnectProvider&) const = default;
};

// The accounts a connect ask wants connected.
struct AskConnect
{
    AskConnectMode mode = AskConnectMode::connect;
    QList<AskConnectProvider> providers = {};

    bool operator==(const AskConnect&) const = default;
};

struct AskAnswer
{
    QString userId = {};
    // The option or action the user picked.
    std::optional<QString> actionId = {};
    // The options picked in a multiple choice.
    QStringList optionIds = {};

    // The action id first (when present), then the option ids.
    QStringList chosenOptionIds() const;

    bool operator==(const AskAnswer&) const = default;
};

// A question an agent asks the user in a conversation.
struct Ask
{
    QString id = {};
    QString conversationId = {};
    QString messageId = {};
    AskType type = AskType::unknown;
    AskStatus status = AskStatus::unknown;
    QString question = {};
    QList<AskOption> options = {};
    std::optional<AskConnect> connect = {};
    QList<AskDetail> details = {};
    // Who may answer; absent means anyone, an empty list nobody.
    std::optional<QStringList> responders = {};
    std::optional<AskAnswer> answer = {};
    std::optional<DateTime> expiresAt = {};

    // A single or multiple choice or a permission request, with at least one option.
    bool isChoice() const;
    bool canRespond(const std::optional<QString>& userId) const;
    // The expiry instant itself counts as past.
    bool isPastExpiry(const DateTime& now) const;

    bool operator==(const Ask&) const = default;
};

} // namespace ondrel
