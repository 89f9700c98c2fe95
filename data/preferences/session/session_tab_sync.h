#pragma once

#include <QString>
#include <QVariantMap>

namespace ondrel {

// Tells other running copies of the client about a sign-in or sign-out. This desktop build has no
// channel to them, so the announcements are built and dropped: nothing is sent, logged or stored.
// The class stays so callers keep announcing, and a transport can be added in one place.
class SessionTabSync
{
public:
    virtual ~SessionTabSync() = default;

    // {"kind": "signedIn", "userId": <id>}.
    void announceSignedIn(const QString& userId) { post(signedInMessage(userId)); }
    // {"kind": "signedOut"}.
    void announceSignedOut() { post(signedOutMessage()); }

    static QVariantMap signedInMessage(const QString& userId);
    static QVariantMap signedOutMessage();

protected:
    // Delivers one announcement; here it goes nowhere.
    virtual void post(const QVariantMap& message) { Q_UNUSED(message); }
};

} // namespace ondrel
