#pragma once

#include "app/core/global_cubits/record_watch_cubit.h"
#include "domain/contacts/contact.h"
#include "platform/async/completer.h"

#include <QByteArray>

namespace ondrel {

// What the user allowed of the address book.
enum class ContactsPermissionStatus { denied, granted, limited, restricted, permanentlyDenied };

struct GlobalContactsState
{
    QMap<QString, Contact> contacts = {};
    QMap<QString, int> refCounts = {};
    QSet<QString> pendingCleanup = {};
    QMap<QString, std::optional<QString>> errors = {};
    // One more each time the phone-image cache is emptied.
    qint64 phoneImageCacheGeneration = 0;

    bool operator==(const GlobalContactsState& other) const
    {
        return contacts == other.contacts && pendingCleanup == other.pendingCleanup &&
               errors == other.errors &&
               phoneImageCacheGeneration == other.phoneImageCacheGeneration;
    }
    std::optional<Contact> operator[](const QString& userId) const;
};

// The contact of every held user id, and the images of phone contacts through a shared cache
// whose generation tells elements when to ask again.
class GlobalContactsCubit final : public RecordWatchCubit<GlobalContactsState, Contact>
{
public:
    using PhoneImage = std::optional<QByteArray>;

    struct Sources
    {
        // The contact repository's `peekContact` and `watchById`.
        RecordSource<Contact> records;
        // Its `getById` (the stored contact, else the service's).
        std::function<QCoro::Task<Result<std::optional<Contact>>>(QString)> getById;
        // Its `refreshOnlineStatus`.
        std::function<void(const Contact&)> refreshOnlineStatus;
        // The phone contacts' image source; null: no images.
        std::function<QCoro::Task<PhoneImage>(QString)> phoneImage;
        // The permission manager's statuses; null: none come.
        std::function<Stream<ContactsPermissionStatus>()> permissions;
    };

    GlobalContactsCubit(Sources sources, Clock& clock);

    // Every caller of one identifier shares one lookup until the cache is emptied.
    QCoro::Task<PhoneImage> resolvePhoneContactImage(QString identifier);
    void clearPhoneContactImageCache();
    int phoneImageLookups() const { return m_phoneImageLookups; }

    QCoro::Task<void> resetForLogout() override;

private:
    void onRecord(const QString& id, const Contact& contact) override;
    void onError(const QString& id, const QString& text) override;
    void afterWatchStarted(const QString& id, bool peeked) override;
    void afterWatchedRecord(const Contact& contact) override;
    GlobalContactsState withoutRecord(GlobalContactsState state, const QString& id) const override;
    static QCoro::Task<void> resolveMissingContact(GlobalContactsCubit* self, LifeToken alive,
                                                   QString id);
    static QCoro::Task<void> lookUpImage(std::function<QCoro::Task<PhoneImage>(QString)> source,
                                         QString identifier, Completer<PhoneImage> answer);

    Sources m_sources;
    QMap<QString, Completer<PhoneImage>> m_phoneImages;
    int m_phoneImageLookups = 0;
};

} // namespace ondrel
