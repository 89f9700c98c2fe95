#pragma once

// A contact repository that knows nobody and does nothing, for tests' fakes to derive from and
// override only what they look at.
#include "domain/contacts/contact_repository.h"
#include "domain/conversations/search_filter.h"
#include "platform/async/just_stream.h"

namespace ondrel::testing {

class ContactRepositoryStub : public ContactRepository
{
public:
    QCoro::Task<void> clear() override { co_return; }
    int getPeekCacheSize() const override { return 0; }
    void clearPeekCache() override {}

    QCoro::Task<Result<std::optional<Contact>>> getById(QString) override
    {
        co_return std::optional<Contact>();
    }
    QCoro::Task<Result<QList<Contact>>> getByIds(QStringList) override
    {
        co_return QList<Contact>();
    }
    QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList, bool) override
    {
        co_return QList<Contact>();
    }
    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList, bool) override
    {
        co_return QHash<QString, Contact>();
    }
    QCoro::Task<Result<QList<Contact>>> readByIds(QStringList) override
    {
        co_return QList<Contact>();
    }
    std::optional<Contact> peekContact(const QString&) override { return std::nullopt; }
    QCoro::Task<Result<QList<Contact>>> getAll() override { co_return QList<Contact>(); }
    QCoro::Task<Result<QList<Contact>>> getAllLocal() override { co_return QList<Contact>(); }
    QCoro::Task<Result<QSet<QString>>> readNotNotifiedContacts(QStringList) override
    {
        co_return QSet<QString>();
    }
    QCoro::Task<Result<qint64>> getLocalContactsCount() override { co_return qint64(0); }
    QCoro::Task<Result<qint64>> getLocalDatabaseSize() override { co_return qint64(0); }

    Stream<Result<std::optional<Contact>>> watchById(QString) override
    {
        return justStream<Result<std::optional<Contact>>>(std::optional<Contact>());
    }
    Stream<Result<std::optional<Contact>>> watchOne(QString id) override
    {
        return watchById(std::move(id));
    }
    Stream<Result<QList<Contact>>> watchByIds(QStringList) override { return none(); }
    Stream<Result<QList<Contact>>> watchAll() override { return none(); }
    Stream<Result<QList<Contact>>> watchAllPhoneContacts() override { return none(); }
    Stream<Result<QList<Contact>>> watchSearchContacts(SearchFilter) override { return none(); }
    QCoro::Task<Result<QList<Contact>>> searchContacts(SearchFilter) override
    {
        co_return QList<Contact>();
    }

    QCoro::Task<VoidResult> saveContact(Contact, bool) override { co_return std::nullopt; }
    QCoro::Task<VoidResult> saveContacts(QList<Contact>, bool) override { co_return std::nullopt; }

    QCoro::Task<std::optional<PublicContactInfo>> getPublicContactInfo(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<Result<ContactProfile>> getContactProfile(QString) override
    {
        co_return failure(OndrelError::missingAnswer());
    }
    QCoro::Task<Result<ReverseLookupResult>> getUserIdsByReverseLookup(ReverseLookup) override
    {
        co_return failure(OndrelError::missingAnswer());
    }
    QCoro::Task<Result<QList<ContactLookupInfo>>> postContactsInfo(QStringList) override
    {
        co_return QList<ContactLookupInfo>();
    }

    QCoro::Task<VoidResult> refreshContacts(bool, CallContext) override { co_return std::nullopt; }
    QCoro::Task<VoidResult> checkForContactsUpdates() override { co_return std::nullopt; }
    QCoro::Task<void> cleanUpContacts() override { co_return; }
    void refreshOnlineStatus(const Contact&) override {}

protected:
    static Stream<Result<QList<Contact>>> none()
    {
        return justStream<Result<QList<Contact>>>(QList<Contact>());
    }
};

} // namespace ondrel::testing
