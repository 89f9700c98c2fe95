#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// JSON text into the ordered tree in linear time. The ordered type's own parser looks for an
// earlier member of the same key at every insert, so an object of N members costs N^2 / 2
// comparisons: an answer of 30,000 keys took seconds. Everything that reads text into the ordered
// tree goes through here: answers, Socket.IO packets and stored documents alike.
namespace ondrel::json {

using Json = nlohmann::ordered_json;

// The members of an ordered object, in order (the ordered map is this vector).
using Members = std::vector<std::pair<const std::string, Json>>;
inline Members& membersOf(Json& object)
{
    return static_cast<Members&>(object.get_ref<Json::object_t&>());
}

// Builds an ordered tree from parser events: members are appended, and an earlier member of the
// same key is found by a scan while the object is small and through an index once it grows. A
// duplicate key keeps its first place and takes the last value, as the ordered type's parser
// does. More than `maxDepth` nested containers are refused (`startContainer` answers false).
class TreeBuilder
{
public:
    explicit TreeBuilder(int maxDepth) : m_maxDepth(maxDepth) {}

    bool tooDeep() const { return m_tooDeep; }
    bool finished() const { return m_finished; }
    Json take() { return std::move(m_root); }

    bool value(Json json);
    bool startContainer(bool object);
    bool key(std::string& key);
    bool endContainer();

private:
    static constexpr size_t kIndexFrom = 16;

    struct Open
    {
        Json* node;
        std::string key;
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    };

    // Adds a value to the open container; the returned node stays in place while it is open
    // (nothing else is added to its parent until it closes).
    Json* place(Json json);

    int m_maxDepth;
    Json m_root;
    std::vector<Open> m_open;
    bool m_tooDeep = false;
    bool m_finished = false;
};

// Where JSON text stops reading: not JSON from byte `at` on, or nested too deeply.
struct TextFailure
{
    enum class Kind : std::uint8_t { malformed, tooDeep };
    Kind kind = Kind::malformed;
    size_t at = 0;
};

// The depth for documents this program wrote itself (stored files): whatever it wrote reads back.
// Reading never recurses, so no limit is needed for the reader's sake.
inline constexpr int kAnyDepth = std::numeric_limits<int>::max();

// Reads JSON text into the ordered tree, refusing more than `maxDepth` nested containers.
std::expected<Json, TextFailure> parseTree(std::string_view text, int maxDepth);
// The same check without building anything: absent when `parseTree` would succeed.
std::optional<TextFailure> checkText(std::string_view text, int maxDepth);

} // namespace ondrel::json
