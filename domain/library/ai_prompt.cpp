#include "domain/library/ai_prompt.h"

#include <array>

namespace ondrel {

bool AiPrompt::supportsActionItems(const std::optional<QString>& promptId)
{
    static constexpr std::array<const char16_t*, 3> kActionItemPromptIds{
        u"66859b7f6928970bb4f1c251",
        u"674486df7984dec585d028f4",
        u"674486df7984dec585d028f3",
    };
    if (!promptId) {
        return false;
    }
    for (const char16_t* id : kActionItemPromptIds) {
        if (*promptId == QStringView(id)) {
            return true;
        }
    }
    return false;
}

std::optional<AiPrompt> firstWhereOrNull(const QList<AiPrompt>& prompts,
                                         const std::function<bool(const AiPrompt&)>& test)
{
    for (const AiPrompt& prompt : prompts) {
        if (test(prompt)) {
            return prompt;
        }
    }
    return std::nullopt;
}

std::optional<AiPrompt> firstWherePrompt(const QList<AiPrompt>& prompts, const QString& name)
{
    return firstWhereOrNull(prompts,
                            [&name](const AiPrompt& prompt) { return prompt.name == name; });
}

} // namespace ondrel
