#include "domain/core/json_document.h"

#include "domain/core/json_utils.h"
#include "platform/json/json_tree.h"

#include <nlohmann/json.hpp>

namespace ondrel {

JsonDocument::JsonDocument(Made, QByteArray text, std::unique_ptr<nlohmann::ordered_json> tree,
                           int maxDepth)
    : m_text(std::move(text)), m_tree(std::move(tree)), m_heldAsText(!m_tree), m_maxDepth(maxDepth)
{}

JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::fromText(QByteArray text, int maxDepth)
{
    return std::make_shared<const JsonDocument>(Made{}, std::move(text), nullptr, maxDepth);
}

std::shared_ptr<const JsonDocument> JsonDocument::fromTree(nlohmann::ordered_json tree)
{
    return std::make_shared<const JsonDocument>(
        Made{}, QByteArray(), std::make_unique<nlohmann::ordered_json>(std::move(tree)), 0);
}

const std::shared_ptr<const JsonDocument>& JsonDocument::null()
{
    static const std::shared_ptr<const JsonDocument> document = fromTree(nullptr);
    return document;
}

const QByteArray& JsonDocument::text() const
{
    if (!m_heldAsText) {
        std::call_once(m_textMade, [this] { m_text = json::dump(*m_tree); });
    }
    return m_text;
}

const nlohmann::ordered_json& JsonDocument::tree() const
{
    if (m_heldAsText) {
        std::call_once(m_treeMade, [this] {
            // The text was known to read; a tree that could still not be made stays null.
            auto tree = json::parseTree(
                std::string_view(m_text.constData(), static_cast<size_t>(m_text.size())),
                m_maxDepth);
            m_tree = std::make_unique<nlohmann::ordered_json>(tree ? std::move(*tree)
                                                                   : nlohmann::ordered_json());
        });
    }
    return *m_tree;
}

} // namespace ondrel
