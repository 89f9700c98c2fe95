#pragma once

#include "domain/contacts/contact_repository.h"

#include <memory>

namespace ondrel {

class ContactRepositoryImpl;
class InstrumentationRegistry;

// The contact repository as the rest of the application receives it: every operation goes
// unchanged to the one `ContactRepositoryImpl`, the asynchronous ones through the
// instrumentation registry. It adds no behaviour of its own.
class InstrumentedContactRepositoryImpl final : public ContactRepository
{
public:
    InstrumentedContactRepositoryImpl(std::shared_ptr<ContactRepositoryImpl> inner,
                                      InstrumentationRegistry& registry);

    QCoro::Task<Result<std::optional<Contact>>> getById(QString id) override;
    QCoro::Task<Result<QList<Contact>>> getByIds(QStringList ids) override;
    QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids,
                                                         bool waitOnServer) override;
    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids,
                                                                     bool waitOnServer) override;
    QCoro::Task<Result<QList<Contact>>> readByIds(QStringList ids) override;
    std::optional<Contact> peekContact(const QString& id) override;
    QCoro::Task<Result<QList<Contact>>> getAll() override;
    QCoro::Task<Result<QList<Contact>>> getAllLocal() override;
    QCoro::Task<Result<QSet<QString>>> readNotNotifiedContacts(QStringList ids) override;
    QCoro::Task<Result<qint64>> getLocalContactsCount() override;
    QCoro::Task<Result<qint64>> getLocalDatabaseSize() override;
    int getPeekCacheSize() const override;
    void clearPeekCache() override;

    Stream<Result<std::optional<Contact>>> watchById(QString id) override;
    Stream<Result<std::optional<Contact>>> watchOne(QString id) override;
    Stream<Result<QList<Contact>>> watchByIds(QStringList ids) override;
    Stream<Result<QList<Contact>>> watchAll() override;
    Stream<Result<QList<Contact>>> watchAllPhoneContacts() override;
    Stream<Result<QList<Contact>>> watchSearchContacts(SearchFilter filter) override;
    QCoro::Task<Result<QList<Contact>>> searchContacts(SearchFilter filter) override;

    QCoro::Task<VoidResult> saveContact(Contact contact, bool isFromServer) override;
    QCoro::Task<VoidResult> saveContacts(QList<Contact> contacts, bool isFromAddressBook) override;

    QCoro::Task<std::optional<PublicContactInfo>> getPublicContactInfo(QString id) override;
    QCoro::Task<Result<ContactProfile>> getContactProfile(QString userId) override;
    QCoro::Task<Result<ReverseLookupResult>>
    getUserIdsByReverseLookup(ReverseLookup lookup) override;
    QCoro::Task<Result<QList<ContactLookupInfo>>>
    postContactsInfo(QStringList hashedValues) override;

    QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext context) override;
    QCoro::Task<VoidResult> checkForContactsUpdates() override;
    QCoro::Task<void> cleanUpContacts() override;
    void refreshOnlineStatus(const Contact& contact) override;
    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<ContactRepositoryImpl> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel
