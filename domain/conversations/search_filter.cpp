#include "domain/conversations/search_filter.h"

#include <QHash>

namespace ondrel {

namespace {

template <class E> OrderedSet<E> united(const OrderedSet<E>& first, const OrderedSet<E>& second)
{
    OrderedSet<E> result = first;
    for (E value : second.values()) {
        result.insert(value);
    }
    return result;
}

// Order-independent, as the sets' equality is.
template <class E> std::size_t setHash(const OrderedSet<E>& set)
{
    std::size_t hash = 0;
    for (E value : set.values()) {
        hash += qHash(static_cast<int>(value)) * 0x9e3779b9u;
    }
    return hash;
}

} // namespace

QStringList SearchFilter::contactsIds() const
{
    QStringList ids;
    for (const Contact& contact : contacts) {
        ids.append(contact.id);
    }
    return ids;
}

QStringList SearchFilter::labelsIds() const
{
    QStringList ids;
    for (const Label& label : labels) {
        ids.append(label.id);
    }
    return ids;
}

bool SearchFilter::hasFilters() const
{
    return !contacts.isEmpty() || !conversationsIds.isEmpty() || !workspacesIds.isEmpty() ||
           !labels.isEmpty() || !conversationTypes.isEmpty() || !messageTypeFilter.isEmpty() ||
           !hasAttachments.isEmpty();
}

SearchFilter SearchFilter::merge(const std::optional<SearchFilter>& other) const
{
    if (!other) {
        return *this;
    }
    SearchFilter merged;
    merged.searchTerm =
        (searchTerm ? *searchTerm + u' ' : QString()) + other->searchTerm.value_or(QString());
    merged.conversationsIds = conversationsIds + other->conversationsIds;
    merged.workspacesIds = workspacesIds + other->workspacesIds;
    merged.labels = labels + other->labels;
    merged.folderIds = folderIds + other->folderIds;
    merged.contacts = contacts + other->contacts;
    merged.conversationTypes = united(conversationTypes, other->conversationTypes);
    merged.messageTypeFilter = united(messageTypeFilter, other->messageTypeFilter);
    merged.hasAttachments = united(hasAttachments, other->hasAttachments);
    return merged;
}

SearchFilter SearchFilter::copyWith(const Changes& changes) const
{
    SearchFilter copy = *this;
    copy.contacts = pick(changes.contacts, contacts);
    copy.hasAttachments = pick(changes.hasAttachments, hasAttachments);
    if (changes.searchTerm) {
        copy.searchTerm = changes.searchTerm;
    }
    copy.workspacesIds = pick(changes.workspacesIds, workspacesIds);
    return copy;
}

bool SearchFilter::operator==(const SearchFilter& other) const
{
    return searchTerm == other.searchTerm && contactsIds() == other.contactsIds() &&
           conversationsIds == other.conversationsIds && workspacesIds == other.workspacesIds &&
           labelsIds() == other.labelsIds() && folderIds == other.folderIds &&
           conversationTypes == other.conversationTypes &&
           messageTypeFilter == other.messageTypeFilter && hasAttachments == other.hasAttachments;
}

std::size_t SearchFilter::hash() const
{
    std::size_t seed = searchTerm ? qHash(*searchTerm) : 0x51ed27u;
    seed = qHash(contactsIds(), seed);
    seed = qHash(conversationsIds, seed);
    seed = qHash(workspacesIds, seed);
    seed = qHash(labelsIds(), seed);
    seed = qHash(folderIds, seed);
    return seed ^ setHash(conversationTypes) ^ (setHash(messageTypeFilter) << 1) ^
           (setHash(hasAttachments) << 2);
}

} // namespace ondrel
