#include "data/attachments/attachment_match.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

QStringList distinctSorted(QStringList values)
{
    values.sort();
    values.removeDuplicates();
    return values;
}

nlohmann::ordered_json textArray(const QStringList& values)
{
    auto array = nlohmann::ordered_json::array();
    for (const auto& value : values) {
        array.push_back(value.toStdString());
    }
    return array;
}

std::optional<QStringList> textList(const nlohmann::ordered_json& json)
{
    if (!json.is_array()) {
        return std::nullopt;
    }
    QStringList values;
    for (const auto& item : json) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        values.append(QString::fromStdString(item.get<std::string>()));
    }
    return values;
}

} // namespace

AttachmentMatch AttachmentMatch::of(QStringList ids, QStringList serverIds,
                                    std::optional<QString> messageId)
{
    return AttachmentMatch{.ids = distinctSorted(std::move(ids)),
                           .serverIds = distinctSorted(std::move(serverIds)),
                           .messageId = std::move(messageId)};
}

QString AttachmentMatch::encode() const
{
    auto key = nlohmann::ordered_json::array();
    key.push_back(textArray(ids));
    key.push_back(textArray(serverIds));
    key.push_back(messageId ? nlohmann::ordered_json(messageId->toStdString())
                            : nlohmann::ordered_json(nullptr));
    return QString::fromStdString(key.dump());
}

sqlite::SqlResult<AttachmentMatch> AttachmentMatch::decode(const QString& key)
{
    const auto refused =
        std::unexpected(sqlite::SqliteError::state(QStringLiteral("Pattern matching error")));
    const auto parsed = json::parse(key.toUtf8());
    if (!parsed || !parsed->is_array() || parsed->size() != 3) {
        return refused;
    }
    const nlohmann::ordered_json& parts = *parsed;
    auto ids = textList(parts[0]);
    auto serverIds = textList(parts[1]);
    if (!ids || !serverIds || !(parts[2].is_null() || parts[2].is_string())) {
        return refused;
    }
    std::optional<QString> messageId;
    if (parts[2].is_string()) {
        messageId = QString::fromStdString(parts[2].get<std::string>());
    }
    return of(std::move(*ids), std::move(*serverIds), std::move(messageId));
}

bool AttachmentMatch::matches(const AttachmentRecord& row) const
{
    return ids.contains(row.id) || (row.serverId && serverIds.contains(*row.serverId)) ||
           (messageId && row.messageId == messageId);
}

} // namespace ondrel
