#include "data/contacts/instrumented_contact_repository_impl.h"

#include "data/contacts/contact_repository_impl.h"
#include "domain/conversations/search_filter.h"
#include "instrumented/instrumentation_registry.h"

namespace ondrel {

InstrumentedContactRepositoryImpl::InstrumentedContactRepositoryImpl(
    std::shared_ptr<ContactRepositoryImpl> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<Result<std::optional<Contact>>> InstrumentedContactRepositoryImpl::getById(QString id)
{
    return m_registry.instrument(QStringLiteral("getById"), m_inner->getById(std::move(id)));
}

QCoro::Task<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::getByIds(QStringList ids)
{
    return m_registry.instrument(QStringLiteral("getByIds"), m_inner->getByIds(std::move(ids)));
}

QCoro::Task<Result<QList<Contact>>>
InstrumentedContactRepositoryImpl::getContactsByIds(QStringList ids, bool waitOnServer)
{
    return m_registry.instrument(QStringLiteral("getContactsByIds"),
                                 m_inner->getContactsByIds(std::move(ids), waitOnServer));
}

QCoro::Task<Result<QHash<QString, Contact>>>
InstrumentedContactRepositoryImpl::getContactsMapByIds(QStringList ids, bool waitOnServer)
{
    return m_registry.instrument(QStringLiteral("getContactsMapByIds"),
                                 m_inner->getContactsMapByIds(std::move(ids), waitOnServer));
}

QCoro::Task<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::readByIds(QStringList ids)
{
    return m_registry.instrument(QStringLiteral("readByIds"), m_inner->readByIds(std::move(ids)));
}

QCoro::Task<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::getAll()
{
    return m_registry.instrument(QStringLiteral("getAll"), m_inner->getAll());
}

QCoro::Task<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::getAllLocal()
{
    return m_registry.instrument(QStringLiteral("getAllLocal"), m_inner->getAllLocal());
}

QCoro::Task<Result<QSet<QString>>>
InstrumentedContactRepositoryImpl::readNotNotifiedContacts(QStringList ids)
{
    return m_registry.instrument(QStringLiteral("readNotNotifiedContacts"),
                                 m_inner->readNotNotifiedContacts(std::move(ids)));
}

QCoro::Task<Result<qint64>> InstrumentedContactRepositoryImpl::getLocalContactsCount()
{
    return m_registry.instrument(QStringLiteral("getLocalContactsCount"),
                                 m_inner->getLocalContactsCount());
}

QCoro::Task<Result<qint64>> InstrumentedContactRepositoryImpl::getLocalDatabaseSize()
{
    return m_registry.instrument(QStringLiteral("getLocalDatabaseSize"),
                                 m_inner->getLocalDatabaseSize());
}

QCoro::Task<Result<QList<Contact>>>
InstrumentedContactRepositoryImpl::searchContacts(SearchFilter filter)
{
    return m_registry.instrument(QStringLiteral("searchContacts"),
                                 m_inner->searchContacts(std::move(filter)));
}

QCoro::Task<VoidResult> InstrumentedContactRepositoryImpl::saveContact(Contact contact,
                                                                       bool isFromServer)
{
    return m_registry.instrument(QStringLiteral("saveContact"),
                                 m_inner->saveContact(std::move(contact), isFromServer));
}

QCoro::Task<VoidResult> InstrumentedContactRepositoryImpl::saveContacts(QList<Contact> contacts,
                                                                        bool isFromAddressBook)
{
    return m_registry.instrument(QStringLiteral("saveContacts"),
                                 m_inner->saveContacts(std::move(contacts), isFromAddressBook));
}

QCoro::Task<std::optional<PublicContactInfo>>
InstrumentedContactRepositoryImpl::getPublicContactInfo(QString id)
{
    return m_registry.instrument(QStringLiteral("getPublicContactInfo"),
                                 m_inner->getPublicContactInfo(std::move(id)));
}

QCoro::Task<Result<ContactProfile>>
InstrumentedContactRepositoryImpl::getContactProfile(QString userId)
{
    return m_registry.instrument(QStringLiteral("getContactProfile"),
                                 m_inner->getContactProfile(std::move(userId)));
}

QCoro::Task<Result<ReverseLookupResult>>
InstrumentedContactRepositoryImpl::getUserIdsByReverseLookup(ReverseLookup lookup)
{
    return m_registry.instrument(QStringLiteral("getUserIdsByReverseLookup"),
                                 m_inner->getUserIdsByReverseLookup(std::move(lookup)));
}

QCoro::Task<Result<QList<ContactLookupInfo>>>
InstrumentedContactRepositoryImpl::postContactsInfo(QStringList hashedValues)
{
    return m_registry.instrument(QStringLiteral("postContactsInfo"),
                                 m_inner->postContactsInfo(std::move(hashedValues)));
}

QCoro::Task<VoidResult> InstrumentedContactRepositoryImpl::refreshContacts(bool isPrimeSync,
                                                                           CallContext context)
{
    return m_registry.instrument(QStringLiteral("refreshContacts"),
                                 m_inner->refreshContacts(isPrimeSync, std::move(context)));
}

QCoro::Task<VoidResult> InstrumentedContactRepositoryImpl::checkForContactsUpdates()
{
    return m_registry.instrument(QStringLiteral("checkForContactsUpdates"),
                                 m_inner->checkForContactsUpdates());
}

QCoro::Task<void> InstrumentedContactRepositoryImpl::cleanUpContacts()
{
    return m_registry.instrument(QStringLiteral("cleanUpContacts"), m_inner->cleanUpContacts());
}

QCoro::Task<void> InstrumentedContactRepositoryImpl::clear()
{
    return m_registry.instrument(QStringLiteral("clear"), m_inner->clear());
}

Stream<Result<std::optional<Contact>>> InstrumentedContactRepositoryImpl::watchById(QString id)
{
    return m_inner->watchById(std::move(id));
}

Stream<Result<std::optional<Contact>>> InstrumentedContactRepositoryImpl::watchOne(QString id)
{
    return m_inner->watchOne(std::move(id));
}

Stream<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::watchByIds(QStringList ids)
{
    return m_inner->watchByIds(std::move(ids));
}

Stream<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::watchAll()
{
    return m_inner->watchAll();
}

Stream<Result<QList<Contact>>> InstrumentedContactRepositoryImpl::watchAllPhoneContacts()
{
    return m_inner->watchAllPhoneContacts();
}

Stream<Result<QList<Contact>>>
InstrumentedContactRepositoryImpl::watchSearchContacts(SearchFilter filter)
{
    return m_inner->watchSearchContacts(std::move(filter));
}

std::optional<Contact> InstrumentedContactRepositoryImpl::peekContact(const QString& id)
{
    return m_inner->peekContact(id);
}

int InstrumentedContactRepositoryImpl::getPeekCacheSize() const
{
    return m_inner->getPeekCacheSize();
}

void InstrumentedContactRepositoryImpl::clearPeekCache()
{
    m_inner->clearPeekCache();
}

void InstrumentedContactRepositoryImpl::refreshOnlineStatus(const Contact& contact)
{
    m_inner->refreshOnlineStatus(contact);
}

} // namespace ondrel
