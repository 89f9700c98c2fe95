#pragma once

#include "domain/contacts/contact.h"
#include "domain/contacts/contact_lookup_info.h"
#include "domain/contacts/contact_profile.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/session/fetch_debouncer.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelApi;

// The contact repository's only door to the service. Every failure is answered as an error
// value of type apiError, "Api error.": with the HTTP status for an answer outside 200-299 (or a
// 2xx answer without a body), with code 0 for a call that got no answer.
class RemoteContactDataSource
{
public:
    virtual ~RemoteContactDataSource() = default;

    // The index of contact ids with their update times, in the service's order: those changed
    // since `lastUpdatedAt`, or all of them without a time. The remote index is never a phone
    // contact's.
    virtual QCoro::Task<Result<QList<ContactIndexInfo>>>
    getContactIds(std::optional<DateTime> lastUpdatedAt) = 0;
    // The contacts of the ids the service returned, in the order of the distinct ids; the first
    // failed id (in that order) fails the whole.
    virtual QCoro::Task<Result<QList<Contact>>> fetchByIds(QStringList ids) = 0;
    virtual QCoro::Task<Result<ContactProfile>> getContactProfile(QString userId) = 0;
    // Any failure, a refusal included, is code 0.
    virtual QCoro::Task<Result<PublicContactInfo>> getPublicContactInfo(QString userId) = 0;
    virtual QCoro::Task<Result<QList<ContactLookupInfo>>>
    postContactsInfo(QStringList hashedValues) = 0;
};

// The remote contact source over the `OndrelApi` facade (the second client), its answers mapped
// by `ContactMapper`. Every id asked for by `fetchByIds` goes through one fetch debouncer: the ids
// asked for in one turn of the event loop, by any number of callers, go out together in POSTs
// of at most 500 ids; an id already pending or in flight joins that request. Event loop only.
class SwaggerRemoteContactDataSource final : public RemoteContactDataSource
{
public:
    static constexpr int kIdsPerRequest = 500;

    // Null logger: the named one ("SwaggerRemoteContactDataSource").
    explicit SwaggerRemoteContactDataSource(OndrelApi& api,
                                            std::shared_ptr<OndrelLogger> logger = nullptr);
    ~SwaggerRemoteContactDataSource() override;

    QCoro::Task<Result<QList<ContactIndexInfo>>>
    getContactIds(std::optional<DateTime> lastUpdatedAt) override;
    QCoro::Task<Result<QList<Contact>>> fetchByIds(QStringList ids) override;
    QCoro::Task<Result<ContactProfile>> getContactProfile(QString userId) override;
    QCoro::Task<Result<PublicContactInfo>> getPublicContactInfo(QString userId) override;
    QCoro::Task<Result<QList<ContactLookupInfo>>>
    postContactsInfo(QStringList hashedValues) override;

    // Consecutive slices of 500 in the given order, the last one shorter.
    static QList<QList<QString>> partitionIntoRequests(const QList<QString>& ids);
    // The `last_updated_at` text: the time in UTC, to the millisecond, with a "Z".
    static QString lastUpdatedAtText(const DateTime& time);

private:
    using ContactsDebouncer = FetchDebouncer<QString, Result<Contact>>;

    ContactsDebouncer& contactsDebouncer();

    OndrelApi& m_api;
    std::shared_ptr<OndrelLogger> m_log;
    std::unique_ptr<ContactsDebouncer> m_contactsDebouncer;
};

} // namespace ondrel
