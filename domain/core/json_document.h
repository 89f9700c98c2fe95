#pragma once

#include <QByteArray>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// One JSON document, held as the text it arrived as or as the tree it was made as; the other
// form is made on first use and kept. An answer is read into records straight from its text and
// never needs a tree, unless something asks for one. Never changed once made; shared by the
// bodies and values that carry it, from any thread.
class JsonDocument
{
public:
    // `text` reads as JSON within `maxDepth` nested containers: checked (`json::checkText`) or
    // written by this program. The tree is made only when asked for.
    static std::shared_ptr<const JsonDocument> fromText(QByteArray text, int maxDepth);
    static std::shared_ptr<const JsonDocument> fromTree(nlohmann::ordered_json tree);
    // JSON null.
    static const std::shared_ptr<const JsonDocument>& null();

    // Whether the document arrived as text, so reading it from the text costs no tree.
    bool heldAsText() const { return m_heldAsText; }
    // The text as it arrived, or the tree written compact (bytes that are not UTF-8 replaced).
    const QByteArray& text() const;
    const nlohmann::ordered_json& tree() const;

    // Use the factories; public only for std::make_shared.
    struct Made;
    JsonDocument(Made, QByteArray text, std::unique_ptr<nlohmann::ordered_json> tree, int maxDepth);
    ~JsonDocument();

private:
    mutable std::once_flag m_textMade;
    mutable std::once_flag m_treeMade;
    mutable QByteArray m_text;
    mutable std::unique_ptr<nlohmann::ordered_json> m_tree;
    bool m_heldAsText;
    int m_maxDepth;
};

struct JsonDocument::Made
{
};

} // namespace ondrel
