#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ondrel {

enum class AiPromptOwnerType { user, workspace, system };
inline constexpr EnumTable<AiPromptOwnerType, 3> kAiPromptOwnerTypeNames{{
    {AiPromptOwnerType::user, "user"},
    {AiPromptOwnerType::workspace, "workspace"},
    {AiPromptOwnerType::system, "system"},
}};

// An instruction the AI actions run over messages.
struct AiPrompt
{
    QString id = {};
    DateTime createdAt = {};
    DateTime lastUpdatedAt = {};
    std::optional<QString> creatorId = {};
    std::optional<QString> workspaceId = {};
    QString prompt = {};
    QString name = {};
    std::optional<QString> description = {};
    std::optional<QString> formatInstructions = {};
    AiPromptOwnerType ownerType = AiPromptOwnerType::user;
    // Grouping and order in the prompt menus.
    std::optional<double> categoryNumber = {};
    std::optional<double> orderInCategory = {};

    // Only the three built-in prompts that produce action items.
    static bool supportsActionItems(const std::optional<QString>& promptId);

    bool operator==(const AiPrompt&) const = default;
};

// The first prompt that passes `test`, or none.
std::optional<AiPrompt> firstWhereOrNull(const QList<AiPrompt>& prompts,
                                         const std::function<bool(const AiPrompt&)>& test);
// The first prompt whose name is exactly `name` (case-sensitive), or none.
std::optional<AiPrompt> firstWherePrompt(const QList<AiPrompt>& prompts, const QString& name);

} // namespace ondrel
