#pragma once

#include "domain/contacts/contact.h"
#include "domain/core/call_context.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the start-up priming, the conversation repository and the conversation use cases need of
// the contact repository.
class ContactRepository
{
public:
    virtual ~ContactRepository() = default;

    // The incremental contacts sync, or a full one when `isPrimeSync`.
    virtual QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext context) = 0;
    // Forgets the contacts, their sync cursor and the online states.
    virtual QCoro::Task<void> clear() = 0;
    // The contacts of the distinct ids by id (none for no ids). With `waitOnServer` they are
    // fetched from the service first (the stored ones answer when that fails); without it the
    // stored ones answer at once and the missing ones are fetched in the background.
    virtual QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids,
                                                                             bool waitOnServer) = 0;
    // The contacts of the ids (none for no ids), fetched or stored as `getContactsMapByIds` says.
    virtual QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids,
                                                                 bool waitOnServer) = 0;
    // The stored contacts of the ids as they change (one empty list for no ids); the ids not
    // stored yet are fetched from the service, one fetch at a time per list of ids.
    virtual Stream<Result<QList<Contact>>> watchByIds(QStringList ids) = 0;
    // Removes the stored contacts the service no longer lists for the user; failures are logged
    // and swallowed.
    virtual QCoro::Task<void> cleanUpContacts() = 0;
};

} // namespace ondrel
