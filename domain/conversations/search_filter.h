#pragma once

#include "domain/contacts/contact.h"
#include "domain/conversations/conversation_enums.h"
#include "domain/library/label.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

namespace ondrel {

enum class MessageTypeFilter { text, voice };
inline constexpr EnumTable<MessageTypeFilter, 2> kMessageTypeFilterNames{{
    {MessageTypeFilter::text, "text"},
    {MessageTypeFilter::voice, "voice"},
}};

enum class HasAttachmentsFilter { has, no };
inline constexpr EnumTable<HasAttachmentsFilter, 2> kHasAttachmentsFilterNames{{
    {HasAttachmentsFilter::has, "has"},
    {HasAttachmentsFilter::no, "no"},
}};

// The result tabs of the search screen.
enum class SearchResultViewType { conversation, messages, voiceMemos, contacts };
inline constexpr EnumTable<SearchResultViewType, 4> kSearchResultViewTypeNames{{
    {SearchResultViewType::conversation, "conversation"},
    {SearchResultViewType::messages, "messages"},
    {SearchResultViewType::voiceMemos, "voiceMemos"},
    {SearchResultViewType::contacts, "contacts"},
}};

// A set that keeps insertion order; equal to another holding the same members in any order.
template <class E> class OrderedSet
{
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<E> values)
    {
        for (E value : values) {
            insert(value);
        }
    }
    void insert(E value)
    {
        if (!m_values.contains(value)) {
            m_values.append(value);
        }
    }
    bool contains(E value) const { return m_values.contains(value); }
    bool isEmpty() const { return m_values.isEmpty(); }
    qsizetype size() const { return m_values.size(); }
    const QList<E>& values() const { return m_values; }

    bool operator==(const OrderedSet& other) const
    {
        if (size() != other.size()) {
            return false;
        }
        for (E value : m_values) {
            if (!other.contains(value)) {
                return false;
            }
        }
        return true;
    }

private:
    QList<E> m_values;
};

// The one description of a search: a free-text term and filters by conversation, workspace,
// folder, person, label, conversation type, message type and attachments. Built with no
// arguments it is the empty filter.
struct SearchFilter
{
    std::optional<QString> searchTerm = {};
    QStringList conversationsIds = {};
    QStringList workspacesIds = {};
    // Voice-memo folders; they do not count as a filter of their own.
    QStringList folderIds = {};
    QList<Contact> contacts = {};
    QList<Label> labels = {};
    OrderedSet<ConversationType> conversationTypes = {};
    OrderedSet<MessageTypeFilter> messageTypeFilter = {};
    OrderedSet<HasAttachmentsFilter> hasAttachments = {};

    QStringList contactsIds() const;
    QStringList labelsIds() const;
    bool hasSearchTerm() const { return searchTerm && !searchTerm->isEmpty(); }
    bool hasWorkspaceFilter() const { return !workspacesIds.isEmpty(); }
    bool hasContactsFilter() const { return !contacts.isEmpty(); }
    bool hasLabelsFilter() const { return !labels.isEmpty(); }
    bool hasMessageTypeFilter() const { return !messageTypeFilter.isEmpty(); }
    bool hasAttachmentsFilter() const { return !hasAttachments.isEmpty(); }
    bool hasFilters() const;
    bool isValid() const { return hasSearchTerm() || hasFilters(); }
    bool isInvalid() const { return !isValid(); }

    // Both filters at once: the terms joined by one space (never absent: two absent terms give
    // "", a term merged with none keeps a trailing space), the lists one after the other
    // (duplicates kept), the sets united (this filter's members first). Without another filter,
    // this one.
    SearchFilter merge(const std::optional<SearchFilter>& other) const;

    // An omitted argument keeps the value; the term cannot be cleared through it.
    struct Changes
    {
        std::optional<QList<Contact>> contacts = {};
        std::optional<OrderedSet<HasAttachmentsFilter>> hasAttachments = {};
        std::optional<QString> searchTerm = {};
        std::optional<QStringList> workspacesIds = {};
    };
    SearchFilter copyWith(const Changes& changes) const;
    SearchFilter toNew() const { return *this; }

    // Compares the term, the ids of the contacts, conversations, workspaces, labels and folders
    // in order, and the members of the three sets.
    bool operator==(const SearchFilter& other) const;
    std::size_t hash() const;
};

// The common base of the result rows the search builds.
struct SearchResultItem
{
    virtual ~SearchResultItem() = default;
};

// The people pickers' search. It has no value equality. The workspace screens' picker also carries
// its own `filter`.
struct ConversationInviteSearchFilter
{
    QString searchTerm = {};
    // The selected workspace.
    QString workspaceId = {};
    // Reload the contacts before matching.
    bool getContactsAgain = false;
    std::optional<SearchFilter> filter = {};
};

} // namespace ondrel

template <> struct std::hash<ondrel::SearchFilter>
{
    std::size_t operator()(const ondrel::SearchFilter& filter) const noexcept
    {
        return filter.hash();
    }
};
