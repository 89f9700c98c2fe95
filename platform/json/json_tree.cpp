#include "platform/json/json_tree.h"

namespace ondrel::json {

namespace {

// The parser's own number and string types (the same for both JSON types).
using SaxJson = nlohmann::json;

// Parser events into a tree builder.
class TreeSax
{
public:
    explicit TreeSax(int maxDepth) : m_tree(maxDepth) {}

    TreeBuilder& tree() { return m_tree; }
    std::optional<size_t> errorAt() const { return m_errorAt; }

    bool null() { return m_tree.value(Json(nullptr)); }
    bool boolean(bool value) { return m_tree.value(Json(value)); }
    bool number_integer(SaxJson::number_integer_t value) { return m_tree.value(Json(value)); }
    bool number_unsigned(SaxJson::number_unsigned_t value) { return m_tree.value(Json(value)); }
    bool number_float(SaxJson::number_float_t value, const SaxJson::string_t&)
    {
        return m_tree.value(Json(value));
    }
    bool string(SaxJson::string_t& value) { return m_tree.value(Json(std::move(value))); }
    bool binary(SaxJson::binary_t&) { return false; } // never in JSON text
    bool start_object(size_t) { return m_tree.startContainer(true); }
    bool key(SaxJson::string_t& key) { return m_tree.key(key); }
    bool end_object() { return m_tree.endContainer(); }
    bool start_array(size_t) { return m_tree.startContainer(false); }
    bool end_array() { return m_tree.endContainer(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        m_errorAt = position;
        return false;
    }

private:
    TreeBuilder m_tree;
    std::optional<size_t> m_errorAt;
};

// Parser events that only count the nesting.
class CheckSax
{
public:
    explicit CheckSax(int maxDepth) : m_maxDepth(maxDepth) {}

    bool tooDeep() const { return m_tooDeep; }
    std::optional<size_t> errorAt() const { return m_errorAt; }

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(SaxJson::number_integer_t) { return true; }
    bool number_unsigned(SaxJson::number_unsigned_t) { return true; }
    bool number_float(SaxJson::number_float_t, const SaxJson::string_t&) { return true; }
    bool string(SaxJson::string_t&) { return true; }
    bool binary(SaxJson::binary_t&) { return false; }
    bool start_object(size_t) { return open(); }
    bool key(SaxJson::string_t&) { return true; }
    bool end_object() { return close(); }
    bool start_array(size_t) { return open(); }
    bool end_array() { return close(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        m_errorAt = position;
        return false;
    }

private:
    bool open()
    {
        if (m_depth >= m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_depth;
        return true;
    }
    bool close()
    {
        --m_depth;
        return true;
    }

    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
    std::optional<size_t> m_errorAt;
};

} // namespace

bool TreeBuilder::value(Json json)
{
    if (m_open.empty()) {
        m_root = std::move(json);
        m_finished = true;
        return true;
    }
    place(std::move(json));
    return true;
}

bool TreeBuilder::startContainer(bool object)
{
    if (static_cast<int>(m_open.size()) >= m_maxDepth) {
        m_tooDeep = true;
        return false;
    }
    Json* node = m_open.empty() ? &m_root : place(object ? Json::object() : Json::array());
    if (m_open.empty()) {
        m_root = object ? Json::object() : Json::array();
    }
    m_open.push_back(Open{node, {}, nullptr});
    return true;
}

bool TreeBuilder::key(std::string& key)
{
    m_open.back().key = std::move(key);
    return true;
}

bool TreeBuilder::endContainer()
{
    m_open.pop_back();
    if (m_open.empty()) {
        m_finished = true;
    }
    return true;
}

Json* TreeBuilder::place(Json json)
{
    Open& open = m_open.back();
    if (open.node->is_array()) {
        auto& items = open.node->get_ref<Json::array_t&>();
        items.push_back(std::move(json));
        return &items.back();
    }
    Members& members = membersOf(*open.node);
    if (open.index) {
        const auto [at, added] = open.index->try_emplace(open.key, members.size());
        if (!added) {
            members[at->second].second = std::move(json);
            return &members[at->second].second;
        }
    } else {
        for (auto& member : members) {
            if (member.first == open.key) {
                member.second = std::move(json);
                return &member.second;
            }
        }
        if (members.size() + 1 >= kIndexFrom) {
            open.index = std::make_unique<std::unordered_map<std::string, size_t>>();
            open.index->reserve(members.size() * 2 + 2);
            for (size_t i = 0; i < members.size(); ++i) {
                open.index->emplace(members[i].first, i);
            }
            open.index->emplace(open.key, members.size());
        }
    }
    members.emplace_back(std::move(open.key), std::move(json));
    return &members.back().second;
}

std::expected<Json, TextFailure> parseTree(std::string_view text, int maxDepth)
{
    TreeSax sax(maxDepth);
    const bool parsed = SaxJson::sax_parse(text.data(), text.data() + text.size(), &sax);
    if (sax.tree().tooDeep()) {
        return std::unexpected(TextFailure{TextFailure::Kind::tooDeep, 0});
    }
    if (!parsed || !sax.tree().finished()) {
        return std::unexpected(
            TextFailure{TextFailure::Kind::malformed, sax.errorAt().value_or(text.size())});
    }
    return sax.tree().take();
}

std::optional<TextFailure> checkText(std::string_view text, int maxDepth)
{
    CheckSax sax(maxDepth);
    const bool parsed = SaxJson::sax_parse(text.data(), text.data() + text.size(), &sax);
    if (sax.tooDeep()) {
        return TextFailure{TextFailure::Kind::tooDeep, 0};
    }
    if (!parsed) {
        return TextFailure{TextFailure::Kind::malformed, sax.errorAt().value_or(text.size())};
    }
    return std::nullopt;
}

} // namespace ondrel::json
