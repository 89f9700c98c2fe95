#include "data/contacts/remote_contact_data_source.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "data/contacts/contact_mapper.h"
#include "domain/core/logger_factory.h"
#include "domain/session/immediate_scheduler.h"
#include "second_api_client/models/contact_info_response.h"
#include "second_api_client/models/user_index.h"
#include "second_api_client/models/user_search_parameters.h"

#include <QSet>

namespace ondrel {

namespace {

namespace sac = second_api_client;

OndrelError contactApiError(int code, CausePtr cause = nullptr)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = code,
                       .cause = std::move(cause)};
}

// A call that got no answer: code 0, the failure as the cause.
OndrelError unanswered(const api_client::RequestFailure& failure)
{
    return contactApiError(0, causeOf(failure));
}

// Usable: a 2xx answer with a body. Anything else is the error of its status.
template <class T> std::optional<OndrelError> refused(const sac::SwaggerResponse<T>& answer)
{
    if (answer.isSuccessful() && answer.body) {
        return std::nullopt;
    }
    return contactApiError(answer.statusCode());
}

wire::List<QString> wireList(const QList<QString>& values)
{
    return wire::List<QString>(std::vector<QString>(values.begin(), values.end()));
}

// One POST "/contacts" for a group of ids: each returned contact by its id; without a usable
// answer every id of the group gets the same error. Holds nothing of the source, so a request
// in flight outlives it safely.
QCoro::Task<Result<QHash<QString, Result<Contact>>>>
fetchContacts(OndrelApi* api, std::shared_ptr<OndrelLogger> log, QList<QString> group)
{
    auto parameters = sac::UserSearchParameters::make(
        [&](sac::UserSearchParametersBuilder& b) { b.userGuids(wireList(group)); });
    QHash<QString, Result<Contact>> answers;
    if (!parameters) {
        log->e(QStringLiteral("Error fetching contacts"),
               {.context = {{QStringLiteral("reason"), QStringLiteral("unbuildable request")}}});
        for (const QString& id : group) {
            answers.insert(id, failure(contactApiError(0)));
        }
        co_return answers;
    }
    auto answer = co_await api->getContacts(*parameters);
    if (!answer) {
        log->e(QStringLiteral("Error fetching contacts"),
               {.ex = LoggedError(causeOf(answer.error())),
                .stackTrace = answer.error().stackTrace.value_or(QString())});
        const OndrelError error = unanswered(answer.error());
        for (const QString& id : group) {
            answers.insert(id, failure(error));
        }
        co_return answers;
    }
    if (auto error = refused(*answer)) {
        for (const QString& id : group) {
            answers.insert(id, failure(*error));
        }
        co_return answers;
    }
    for (const Contact& contact : ContactMapper::fromSwaggerListContact(*answer->body)) {
        answers.insert(contact.userId, contact);
    }
    co_return answers;
}

} // namespace

SwaggerRemoteContactDataSource::SwaggerRemoteContactDataSource(OndrelApi& api,
                                                               std::shared_ptr<OndrelLogger> logger)
    : m_api(api),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("SwaggerRemoteContactDataSource")))
{}

SwaggerRemoteContactDataSource::~SwaggerRemoteContactDataSource() = default;

QList<QList<QString>>
SwaggerRemoteContactDataSource::partitionIntoRequests(const QList<QString>& ids)
{
    QList<QList<QString>> groups;
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerRequest) {
        groups.append(ids.mid(start, kIdsPerRequest));
    }
    return groups;
}

QString SwaggerRemoteContactDataSource::lastUpdatedAtText(const DateTime& time)
{
    return DateTime::fromMillisecondsSinceEpoch(time.millisecondsSinceEpoch(), true)
        .toIso8601String();
}

SwaggerRemoteContactDataSource::ContactsDebouncer&
SwaggerRemoteContactDataSource::contactsDebouncer()
{
    if (!m_contactsDebouncer) {
        OndrelApi* api = &m_api;
        std::shared_ptr<OndrelLogger> log = m_log;
        m_contactsDebouncer = std::make_unique<ContactsDebouncer>(ContactsDebouncer::Options{
            .fetch = [api, log](QList<QString> group) { return fetchContacts(api, log, group); },
            .scheduler = std::make_unique<ImmediateScheduler>(),
            .group = &partitionIntoRequests,
            .onError =
                [log](const OndrelError& error) {
                    log->e(QStringLiteral("Contacts fetch failed"),
                           {.ex = LoggedError(error),
                            .stackTrace = error.stackTrace.value_or(QString())});
                }});
    }
    return *m_contactsDebouncer;
}

QCoro::Task<Result<QList<ContactIndexInfo>>>
SwaggerRemoteContactDataSource::getContactIds(std::optional<DateTime> lastUpdatedAt)
{
    std::optional<QString> since;
    if (lastUpdatedAt) {
        since = lastUpdatedAtText(*lastUpdatedAt);
    }
    auto answer = co_await m_api.getContactIds(since);
    if (!answer) {
        m_log->e(QStringLiteral("Error fetching contact ids"),
                 {.ex = LoggedError(causeOf(answer.error())),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return failure(unanswered(answer.error()));
    }
    if (auto error = refused(*answer)) {
        co_return failure(*error);
    }
    QList<ContactIndexInfo> index;
    for (const sac::UserIndex& entry : *answer->body) {
        index.append(ContactIndexInfo{
            .userId = entry.id(), .lastUpdatedAt = entry.lastUpdatedAt(), .isPhoneContact = false});
    }
    co_return index;
}

QCoro::Task<Result<QList<Contact>>> SwaggerRemoteContactDataSource::fetchByIds(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Contact>();
    }
    ids.removeDuplicates();
    ContactsDebouncer& debouncer = contactsDebouncer();
    std::vector<QCoro::Task<std::optional<Result<Contact>>>> requests;
    requests.reserve(std::size_t(ids.size()));
    for (const QString& id : std::as_const(ids)) {
        requests.push_back(debouncer.request(id));
    }
    // Every request is awaited, so none is left to complete into nothing.
    QList<Contact> contacts;
    std::optional<OndrelError> firstFailure;
    for (auto& request : requests) {
        std::optional<Result<Contact>> answer = co_await std::move(request);
        if (!answer || firstFailure) {
            continue;
        }
        if (!*answer) {
            firstFailure = answer->error();
            continue;
        }
        contacts.append(**answer);
    }
    if (firstFailure) {
        co_return failure(*firstFailure);
    }
    co_return contacts;
}

QCoro::Task<Result<ContactProfile>>
SwaggerRemoteContactDataSource::getContactProfile(QString userId)
{
    auto answer = co_await m_api.getUserProfile(std::move(userId));
    if (!answer) {
        co_return failure(unanswered(answer.error()));
    }
    if (auto error = refused(*answer)) {
        co_return failure(*error);
    }
    co_return ContactMapper::fromSwaggerUserProfileV3(*answer->body);
}

QCoro::Task<Result<PublicContactInfo>>
SwaggerRemoteContactDataSource::getPublicContactInfo(QString userId)
{
    // The facade answers nothing for any status outside 200-299 and for every failure.
    auto card = co_await m_api.getPublicContact(userId);
    if (!card) {
        co_return failure(contactApiError(0));
    }
    co_return ContactMapper::fromSwaggerPublicContactInfo(userId, *card);
}

QCoro::Task<Result<QList<ContactLookupInfo>>>
SwaggerRemoteContactDataSource::postContactsInfo(QStringList hashedValues)
{
    auto answer = co_await m_api.postContactsInfo(std::move(hashedValues));
    if (!answer) {
        co_return failure(unanswered(answer.error()));
    }
    if (auto error = refused(*answer)) {
        co_return failure(*error);
    }
    QList<ContactLookupInfo> infos;
    for (const sac::ContactLookupInfo& info : answer->body->contacts()) {
        infos.append(ContactMapper::toDomain(info));
    }
    co_return infos;
}

} // namespace ondrel
