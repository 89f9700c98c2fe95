#pragma once

#include "domain/contacts/contact.h"
#include "domain/contacts/contact_lookup_info.h"
#include "domain/contacts/contact_profile.h"
#include "domain/contacts/reverse_lookup.h"
#include "domain/core/call_context.h"
#include "domain/core/ondrel_repository.h"
#include "domain/core/peek_cache_diagnostics.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

struct SearchFilter;

// The one access point to contacts: the service's users the signed-in user can reach, and the
// address-book entries kept as phone contacts. Reads answer the stored contacts first and fetch
// only the ids that are missing; store failures come back as error values. Its `clear` runs at
// logout and forgets everything of the account, the contacts, their sync cursor and the online
// states included.
class ContactRepository : public OndrelRepository, public PeekCacheDiagnostics
{
public:
    // --- Reads
    // The stored contact, else the service's one (stored before it is answered); none for an
    // empty id or an id the service does not know.
    virtual QCoro::Task<Result<std::optional<Contact>>> getById(QString id) = 0;
    // The stored contacts, then the fetched missing ones; a failed fetch fails the whole.
    virtual QCoro::Task<Result<QList<Contact>>> getByIds(QStringList ids) = 0;
    // The contacts of the ids (none for no ids). With `waitOnServer` they are fetched from the
    // service first (the stored ones answer when that fails); without it the stored ones answer
    // at once and the missing ones are fetched in the background.
    virtual QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids,
                                                                 bool waitOnServer) = 0;
    // The contacts of the distinct ids by id, fetched or stored as `getContactsByIds` says.
    virtual QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids,
                                                                             bool waitOnServer) = 0;
    // The stored contacts only.
    virtual QCoro::Task<Result<QList<Contact>>> readByIds(QStringList ids) = 0;
    // The store's in-memory cache only; never waits.
    virtual std::optional<Contact> peekContact(const QString& id) = 0;
    // Every stored contact; an empty store primes first.
    virtual QCoro::Task<Result<QList<Contact>>> getAll() = 0;
    virtual QCoro::Task<Result<QList<Contact>>> getAllLocal() = 0;
    // The ids among `ids` whose stored contact carries an identity.
    virtual QCoro::Task<Result<QSet<QString>>> readNotNotifiedContacts(QStringList ids) = 0;
    virtual QCoro::Task<Result<qint64>> getLocalContactsCount() = 0;
    virtual QCoro::Task<Result<qint64>> getLocalDatabaseSize() = 0;

    // --- Watches
    // The stored contact as it changes (one none for an empty id); fetched once when absent.
    virtual Stream<Result<std::optional<Contact>>> watchById(QString id) = 0;
    virtual Stream<Result<std::optional<Contact>>> watchOne(QString id) = 0;
    // The stored contacts of the ids as they change (one empty list for no ids); the ids not
    // stored yet are fetched from the service, one fetch at a time per list of ids.
    virtual Stream<Result<QList<Contact>>> watchByIds(QStringList ids) = 0;
    virtual Stream<Result<QList<Contact>>> watchAll() = 0;
    virtual Stream<Result<QList<Contact>>> watchAllPhoneContacts() = 0;
    // The stored matches, best score first.
    virtual Stream<Result<QList<Contact>>> watchSearchContacts(SearchFilter filter) = 0;
    virtual QCoro::Task<Result<QList<Contact>>> searchContacts(SearchFilter filter) = 0;

    // --- Writes
    // Merges into the stored row: the service's names, image, workspaces and update time win,
    // what only the device knows (identities, custom name, presence) stays.
    virtual QCoro::Task<VoidResult> saveContact(Contact contact, bool isFromServer) = 0;
    // As `saveContact` for many; address-book contacts are written as given.
    virtual QCoro::Task<VoidResult> saveContacts(QList<Contact> contacts,
                                                 bool isFromAddressBook) = 0;

    // --- The service
    // A user's public card; none on any failure.
    virtual QCoro::Task<std::optional<PublicContactInfo>> getPublicContactInfo(QString id) = 0;
    virtual QCoro::Task<Result<ContactProfile>> getContactProfile(QString userId) = 0;
    virtual QCoro::Task<Result<ReverseLookupResult>>
    getUserIdsByReverseLookup(ReverseLookup lookup) = 0;
    virtual QCoro::Task<Result<QList<ContactLookupInfo>>>
    postContactsInfo(QStringList hashedValues) = 0;

    // --- Sync
    // The incremental contacts sync, or a prime sync when `isPrimeSync`.
    virtual QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext context) = 0;
    // The incremental sync, asked for by a screen.
    virtual QCoro::Task<VoidResult> checkForContactsUpdates() = 0;
    // Removes the stored contacts the service no longer lists for the user; failures are logged
    // and swallowed.
    virtual QCoro::Task<void> cleanUpContacts() = 0;
    // Asks the service when the contact was last seen, batched with the other contacts asked
    // for shortly before and after; never waits.
    virtual void refreshOnlineStatus(const Contact& contact) = 0;
};

} // namespace ondrel
