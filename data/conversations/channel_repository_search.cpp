// Local search: named conversations by their own names, direct messages by the names of their
// members as the contacts store holds them. Nothing here waits for the service.
#include "data/conversations/channel_repository_impl.h"
#include "domain/contacts/contact_repository.h"
#include "domain/contacts/search_regex.h"
#include "platform/async/completer.h"
#include "platform/async/detached.h"
#include "platform/async/just_stream.h"

#include <QRegularExpression>
#include <algorithm>

namespace ondrel {

namespace {

using NamesById = QHash<QString, QString>;
using SearchAnswer = Result<QList<Channel>>;
using SearchSink = ondrel::detail::Sink<SearchAnswer>;

// A direct message's own name is a list of its members, so it is found by those instead: one
// with a single other person is listed before every named conversation, a group one after them.
int searchSortGroup(const Channel& channel)
{
    if (channel.type != ConversationType::directMessage) {
        return 1;
    }
    return channel.collaborators.size() == 2 ? 0 : 2;
}

int directMessageOrderKey(const Channel& channel)
{
    return channel.collaborators.size() == 2 ? 0 : 1;
}

// Lower group first, newer first within a group.
void sortByGroup(QList<Channel>& channels, int (*group)(const Channel&))
{
    std::stable_sort(channels.begin(), channels.end(), [group](const Channel& a, const Channel& b) {
        const int left = group(a);
        const int right = group(b);
        if (left != right) {
            return left < right;
        }
        return a.lastUpdatedTs > b.lastUpdatedTs;
    });
}

// A later contact of the same id replaces an earlier one.
NamesById namesById(const QList<Contact>& contacts)
{
    NamesById names;
    for (const Contact& contact : contacts) {
        names.insert(contact.userId, contact.fullName());
    }
    return names;
}

// One set of member ids per word of the term (the term split at each space, case kept); a word's
// set holds every person whose name it matches, ignoring case and accents, anywhere in the name.
QList<QSet<QString>> collaboratorIdsPerTerm(const SearchFilter& filter,
                                            const QSet<QString>& memberIds, const NamesById& names)
{
    const QStringList words =
        filter.searchTerm.value_or(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QSet<QString>> perWord;
    for (const QString& word : words) {
        QSet<QString> matched;
        if (!memberIds.isEmpty()) {
            const QRegularExpression pattern = SearchRegex::searchFullNameRegExp(word);
            for (auto name = names.cbegin(); name != names.cend(); ++name) {
                if (pattern.match(name.value()).hasMatch()) {
                    matched.insert(name.key());
                }
            }
        }
        perWord.append(std::move(matched));
    }
    return perWord;
}

QCoro::Task<SearchAnswer>
searchDirectMessages(std::shared_ptr<LocalConversationDataSourceImpl> local, SearchFilter filter,
                     QSet<QString> memberIds, NamesById names)
{
    QList<QSet<QString>> perWord = collaboratorIdsPerTerm(filter, memberIds, names);
    auto found = co_await local->searchDirectMessagesByCollaborators(std::move(perWord), filter);
    if (found) {
        sortByGroup(*found, &directMessageOrderKey);
    }
    co_return found;
}

QStringList sortedIds(const QSet<QString>& ids)
{
    QStringList list(ids.begin(), ids.end());
    list.sort();
    return list;
}

SearchAnswer readFailure(const OndrelError& error)
{
    return failure(error);
}

// The search for one delivery of names, run once the one before it has been delivered.
QCoro::Task<void> searchInTurn(std::weak_ptr<LocalConversationDataSourceImpl> weakLocal,
                               SearchFilter filter, QSet<QString> memberIds,
                               Result<NamesById> names, Completer<void> previous,
                               Completer<void> done, std::weak_ptr<SearchSink> weakSink)
{
    co_await previous.future();
    std::optional<SearchAnswer> answer;
    if (!names) {
        answer = readFailure(names.error());
    } else if (auto local = weakLocal.lock()) {
        answer = co_await searchDirectMessages(local, filter, memberIds, *names);
    }
    if (auto sink = weakSink.lock(); sink && sink->isActive() && answer) {
        sink->deliver(*answer);
    }
    done.complete();
}

QCoro::Task<void> completeInTurn(Completer<void> last, std::weak_ptr<SearchSink> weakSink)
{
    co_await last.future();
    if (auto sink = weakSink.lock()) {
        sink->complete();
    }
}

// Follows the stored contacts of the members: each changed set of names searches again, strictly
// in the order of the changes; the end of the contacts watch ends the stream after the last search.
void searchOnEveryNameChange(std::weak_ptr<LocalConversationDataSourceImpl> weakLocal,
                             const std::shared_ptr<ContactRepository>& contacts,
                             SearchFilter filter, QSet<QString> members,
                             const std::shared_ptr<SearchSink>& sink)
{
    struct Turns
    {
        Completer<void> tail;
        std::optional<NamesById> previous;
    };
    auto turns = std::make_shared<Turns>();
    turns->tail.complete();
    std::weak_ptr<SearchSink> weakSink = sink;
    const QStringList ids = sortedIds(members);
    auto onNames = [weakLocal, filter = std::move(filter), members = std::move(members), turns,
                    weakSink](const Result<QList<Contact>>& read) {
        Result<NamesById> names = NamesById();
        if (!read) {
            names = failure(read.error());
        } else {
            names = namesById(*read);
            // The same names again give the same direct messages.
            if (turns->previous == *names) {
                return;
            }
            turns->previous = *names;
        }
        Completer<void> previous = turns->tail;
        Completer<void> done;
        turns->tail = done;
        runDetached(searchInTurn(weakLocal, filter, members, names, previous, done, weakSink),
                    QStringLiteral("watchDMsInMemory search"));
    };
    auto onDone = [turns, weakSink] {
        runDetached(completeInTurn(turns->tail, weakSink), QStringLiteral("watchDMsInMemory end"));
    };
    sink->hold(std::make_shared<Subscription>(
        contacts->watchByIds(ids).listen(std::move(onNames), std::move(onDone))));
}

// Reads the members once, then searches again for every changed set of their names.
QCoro::Task<void> followDirectMessages(std::weak_ptr<LocalConversationDataSourceImpl> weakLocal,
                                       std::shared_ptr<ContactRepository> contacts,
                                       SearchFilter filter, std::weak_ptr<SearchSink> weakSink)
{
    auto local = weakLocal.lock();
    if (!local) {
        if (auto sink = weakSink.lock()) {
            sink->complete();
        }
        co_return;
    }
    Result<QSet<QString>> memberIds = co_await local->readDirectMessageCollaboratorIds(filter);
    auto sink = weakSink.lock();
    if (!sink || !sink->isActive()) {
        co_return;
    }
    if (!memberIds) {
        sink->deliver(readFailure(memberIds.error()));
        sink->complete();
        co_return;
    }
    if (memberIds->isEmpty() || !contacts) {
        SearchAnswer answer = co_await searchDirectMessages(local, filter, *memberIds, {});
        if (sink->isActive()) {
            sink->deliver(answer);
            sink->complete();
        }
        co_return;
    }

    searchOnEveryNameChange(weakLocal, contacts, filter, *memberIds, sink);
}

} // namespace

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::searchConversationsInMemory(SearchFilter filter)
{
    return m_deps.local->searchConversationsExcludingDirectMessageNames(std::move(filter));
}

QCoro::Task<Result<QList<Channel>>> ChannelRepositoryImpl::searchConversations(SearchFilter filter)
{
    QList<Channel> candidates;
    if (filter.hasSearchTerm() && filter.conversationsIds.isEmpty()) {
        // Both searches run at once; the merge waits for both.
        auto named = m_deps.local->searchConversationsExcludingDirectMessageNames(filter);
        auto direct = searchDMsInMemory(filter);
        auto byName = co_await std::move(named);
        auto byMembers = co_await std::move(direct);
        if (!byMembers) {
            co_return byMembers;
        }
        if (!byName) {
            co_return byName;
        }
        candidates = std::move(*byMembers);
        for (Channel& channel : *byName) {
            if (channel.type != ConversationType::directMessage) {
                candidates.append(std::move(channel));
            }
        }
    } else {
        auto all = co_await m_deps.local->searchConversations(filter);
        if (!all) {
            co_return all;
        }
        candidates = std::move(*all);
    }
    sortByGroup(candidates, &searchSortGroup);
    co_return candidates;
}

QCoro::Task<Result<QList<Channel>>> ChannelRepositoryImpl::searchDMsInMemory(SearchFilter filter)
{
    if (!filter.hasSearchTerm()) {
        co_return QList<Channel>();
    }
    auto memberIds = co_await m_deps.local->readDirectMessageCollaboratorIds(filter);
    if (!memberIds) {
        co_return failure(memberIds.error());
    }
    NamesById names;
    if (!memberIds->isEmpty() && m_deps.contacts) {
        // Only what is stored: contacts not stored yet are fetched for a later search.
        auto contacts = co_await m_deps.contacts->getContactsByIds(sortedIds(*memberIds), false);
        if (!contacts) {
            co_return failure(contacts.error());
        }
        names = namesById(*contacts);
    }
    co_return co_await searchDirectMessages(m_deps.local, std::move(filter), *memberIds,
                                            std::move(names));
}

Stream<Result<QList<Channel>>> ChannelRepositoryImpl::watchDMsInMemory(SearchFilter filter)
{
    if (!filter.hasSearchTerm()) {
        return justStream<SearchAnswer>(QList<Channel>());
    }
    std::weak_ptr<LocalConversationDataSourceImpl> local = m_deps.local;
    std::shared_ptr<ContactRepository> contacts = m_deps.contacts;
    return ondrel::detail::makeStream<SearchAnswer>(
        [local, contacts, filter](const std::shared_ptr<SearchSink>& sink) {
            runDetached(followDirectMessages(local, contacts, filter, sink),
                        QStringLiteral("watchDMsInMemory"));
        });
}

} // namespace ondrel
