#pragma once

#include "platform/async/async_mutex.h"
#include "platform/secure_store/secure_store.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace ondrel::secure {

// Secrets in one file that only the owner can read: "<folder>/credentials.json" (mode 0600) in a
// folder of mode 0700. Wider permissions found on an existing folder or file are narrowed before
// anything is read. Writes replace the file atomically, with the temporary file already owner-only,
// and keep no backup (a backup would outlive a removed secret).
//
// The file protects against other users of the machine, not against the user's own programs; a
// system credential store, where available, is preferred (see makeSecureStore).
class FileSecureStore final : public SecureStore
{
public:
    explicit FileSecureStore(QString folder);
    ~FileSecureStore() override;

    // "<dataFolder>/secure".
    static QString defaultFolder(const QString& dataFolder);

    QCoro::Task<StoreResult<std::optional<QString>>> read(QString name) override;
    QCoro::Task<StoreStatus> write(QString name, QString secret) override;
    QCoro::Task<StoreStatus> remove(QString name) override;
    QString backendName() const override { return QStringLiteral("file"); }

    QString filePath() const;

private:
    struct State
    {
        QString folder;
        std::optional<QHash<QString, QString>> entries; // loaded on first use
        AsyncMutex mutex;
    };

    static QCoro::Task<StoreStatus> ensureLoaded(std::shared_ptr<State> state);
    static QCoro::Task<StoreStatus> save(std::shared_ptr<State> state,
                                         QHash<QString, QString> entries);

    std::shared_ptr<State> m_state;
};

} // namespace ondrel::secure
