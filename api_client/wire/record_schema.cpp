#include "api_client/wire/record_schema.h"

#include "api_client/wire/builder_core.h"

#include <cstring>
#include <memory>

namespace ondrel::wire {

namespace {
bool isCppKeyword(std::string_view word)
{
    static constexpr std::string_view kKeywords[] = {
        "alignas",       "alignof",     "and",
        "and_eq",        "asm",         "auto",
        "bitand",        "bitor",       "bool",
        "break",         "case",        "catch",
        "char",          "char16_t",    "char32_t",
        "char8_t",       "class",       "co_await",
        "co_return",     "co_yield",    "compl",
        "concept",       "const",       "const_cast",
        "consteval",     "constexpr",   "constinit",
        "continue",      "decltype",    "default",
        "delete",        "do",          "double",
        "dynamic_cast",  "else",        "enum",
        "explicit",      "export",      "extern",
        "false",         "float",       "for",
        "friend",        "goto",        "if",
        "inline",        "int",         "long",
        "mutable",       "namespace",   "new",
        "noexcept",      "not",         "not_eq",
        "nullptr",       "operator",    "or",
        "or_eq",         "private",     "protected",
        "public",        "register",    "reinterpret_cast",
        "requires",      "return",      "short",
        "signed",        "sizeof",      "static",
        "static_assert", "static_cast", "struct",
        "switch",        "template",    "this",
        "thread_local",  "throw",       "true",
        "try",           "typedef",     "typeid",
        "typename",      "union",       "unsigned",
        "using",         "virtual",     "void",
        "volatile",      "wchar_t",     "while",
        "xor",           "xor_eq"};
    for (std::string_view keyword : kKeywords) {
        if (keyword == word) {
            return true;
        }
    }
    return false;
}

QString identifierName(const char* identifier)
{
    // A constant that would be a C++ keyword is declared with a trailing "_" (`private_`) and
    // named without it. Any other trailing "_" is the service's own spelling (`in_` for "in")
    // and stays part of the name.
    std::string_view name(identifier);
    if (!name.empty() && name.back() == '_' && isCppKeyword(name.substr(0, name.size() - 1))) {
        name.remove_suffix(1);
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
} // namespace

const Value* MapData::find(const QString& key) const
{
    for (const auto& entry : entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

const ListRef& emptyListRef()
{
    static const ListRef empty = std::make_shared<const ListData>();
    return empty;
}

const MapRef& emptyMapRef()
{
    static const MapRef empty = std::make_shared<const MapData>();
    return empty;
}

RecordSchema::RecordSchema(const char* className, std::initializer_list<FieldRow> fields,
                           Defaults defaults, BuilderFactory newBuilder)
    : m_className(QString::fromUtf8(className)), m_fields(fields), m_defaults(defaults),
      m_newBuilder(newBuilder)
{
    for (const FieldRow& field : m_fields) {
        Presence presence = field.presence;
        const Kind kind = field.type->kind;
        if ((kind == Kind::list || kind == Kind::map) && presence == Presence::required) {
            presence = Presence::always;
        }
        m_presence.push_back(presence);
        m_fieldNames.push_back(QString::fromUtf8(field.name));
        m_hasNestedRecords = m_hasNestedRecords || kind == Kind::record;
    }
}

int RecordSchema::indexOfKey(std::string_view key, int hint) const
{
    const int count = fieldCount();
    if (hint >= 0 && hint < count && m_fields[static_cast<size_t>(hint)].wireKey == key) {
        return hint;
    }
    for (int i = 0; i < count; ++i) {
        if (m_fields[static_cast<size_t>(i)].wireKey == key) {
            return i;
        }
    }
    return -1;
}

void RecordSchema::applyDefaults(BuilderCore& builder) const
{
    if (m_defaults) {
        m_defaults(builder);
    }
}

const std::vector<Value>& RecordSchema::defaultSlots() const
{
    std::call_once(m_defaultsOnce, [this] {
        m_defaultSlots.resize(m_fields.size());
        if (!m_defaults) {
            return;
        }
        // Defaults are set through the generated setters, so take them from a real new builder.
        std::unique_ptr<BuilderCore> builder(m_newBuilder());
        for (int i = 0; i < fieldCount(); ++i) {
            switch (m_fields[static_cast<size_t>(i)].type->kind) {
            case Kind::record:
            case Kind::list:
            case Kind::map:
                break; // defaults are plain values; collections and records start unset
            default:
                m_defaultSlots[static_cast<size_t>(i)] = builder->plainSlot(i);
                break;
            }
        }
    });
    return m_defaultSlots;
}

EnumSchema::EnumSchema(const char* name, std::initializer_list<EnumConstant> constants,
                       const char* fallbackWireText)
    : m_name(QString::fromUtf8(name))
{
    auto add = [this](const QString& valueName, const char* wire) {
        m_names.push_back(valueName);
        m_namesUtf8.push_back(valueName.toStdString());
        m_wire.push_back(QString::fromUtf8(wire));
        m_wireUtf8.emplace_back(wire);
    };
    for (const EnumConstant& constant : constants) {
        add(identifierName(constant.identifier), constant.wireText);
    }
    add(QStringLiteral("unknownDefaultOpenApi"), fallbackWireText);
}

int EnumSchema::valueOf(QStringView valueName) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_names[static_cast<size_t>(i)] == valueName) {
            return i;
        }
    }
    return fallback();
}

int EnumSchema::fromWire(std::string_view text) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_wireUtf8[static_cast<size_t>(i)] == text) {
            return i;
        }
    }
    for (int i = 0; i < count(); ++i) {
        if (m_namesUtf8[static_cast<size_t>(i)] == text) {
            return i;
        }
    }
    return fallback();
}

} // namespace ondrel::wire
