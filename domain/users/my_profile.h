#pragma once

#include "domain/users/base_user.h"
#include "domain/users/language.h"
#include "domain/users/lifecycle_event.h"
#include "domain/users/my_profile_parts.h"

#include <QMap>

namespace ondrel {

// The signed-in user's own profile. Its JSON form is persisted by the preferences store under
// "user_profile"; the keys and defaults are part of that file format.
struct MyProfile
{
    QString id = {};
    QString firstName = {};
    std::optional<QString> lastName = {};
    // The avatar as stored; `displayImageUrl` falls back to the default avatar.
    std::optional<QString> imageUrl = {};
    // Free-form account settings of the service.
    std::optional<QMap<QString, std::optional<QString>>> settings = {};
    std::optional<UserSettings> userSettings = {};
    std::optional<QList<UserIdentity>> identities = {};
    std::optional<QString> email = {};
    std::optional<QString> phone = {};
    // The key for magic-link sign-in. A secret: `toJson` never writes it, so it does not reach
    // the plain preferences file; the preferences store keeps it in the secure store and puts it
    // back with `withMagicKey`.
    std::optional<QString> magicKey = {};
    std::optional<qint64> timezoneOffsetMinutes = {};
    std::optional<qint64> lastSeenTs = {};
    std::optional<NotificationSettings> notificationSettings = {};
    QList<UserEnvironment> environments = {};
    // Understood languages, the main one first.
    QStringList languageIds = {QStringLiteral("english")};
    bool hasFcmToken = false;
    // The user's second identifier (given to deep-link attribution).
    std::optional<QString> uuid = {};
    // The user's own (cloned) voices.
    QStringList voiceIds = {};
    TtsMode ttsMode = TtsMode::standard;
    AutoTranslationMode autoTranslationMode = AutoTranslationMode::off;
    VoiceGender voiceGender = VoiceGender::male;
    qint64 createdTs = 0;
    QList<LifecycleEvent> lifecycleEvents = {};

    // An omitted argument keeps the current value, so a copy never clears one of these.
    struct Changes
    {
        std::optional<QString> firstName = {};
        std::optional<QString> lastName = {};
        std::optional<QString> imageUrl = {};
        std::optional<UserSettings> userSettings = {};
        std::optional<NotificationSettings> notificationSettings = {};
        std::optional<QStringList> voiceIds = {};
        std::optional<VoiceGender> voiceGender = {};
        std::optional<TtsMode> ttsMode = {};
        std::optional<AutoTranslationMode> autoTranslationMode = {};
        std::optional<QList<LifecycleEvent>> lifecycleEvents = {};
    };
    MyProfile copyWith(const Changes& changes) const;
    MyProfile withMagicKey(std::optional<QString> key) const;

    BaseUser asBaseUser() const
    {
        return BaseUser{
            .id = id, .firstName = firstName, .lastName = lastName, .imageUrl = imageUrl};
    }
    // Computed from the names on every read, so a copy never carries a stale one.
    QString fullName() const { return BaseUser::fullNameOf(firstName, lastName); }
    QString displayImageUrl() const { return BaseUser::avatarUrlOrDefault(imageUrl); }
    bool isPhoneNumber() const { return BaseUser::isPhoneNumberName(firstName); }
    QString displayFirstName() const { return BaseUser::displayFirstNameOf(firstName); }
    bool hasDefaultName() const { return BaseUser::hasDefaultNameOf(firstName, lastName); }

    // The first identity's non-empty e-mail, else the primary phone; either may be absent.
    std::optional<QString> identifierOrNull() const;
    bool isAnonymous() const { return !identifierOrNull().has_value(); }
    // The primary e-mail, else the formatted primary phone, else "no_user_identifier" translated.
    QString identifier() const;
    bool isDefaultFirstName() const;
    bool isDefaultLastName() const;
    bool needsNameInput() const { return isDefaultFirstName() || isDefaultLastName(); }
    // The main language; "english" when the list is empty.
    QString firstLanguageId() const;
    // A verified identity whose address is at one of the company mail domains (or a subdomain).
    // Offers staff-only tools in the interface; it grants nothing on the service.
    bool hasHalventIdentity() const;
    // The name the service gives an account made from a personal link page.
    bool hasOndrelLinkPlaceholderName() const;

    // Compares the avatar as read (a stored default avatar equals none) and leaves out the full
    // name, which follows from the names.
    bool operator==(const MyProfile& other) const;

    // Keys in file order; an absent optional is written as null, the key stays.
    json::Json toJson() const;
    // Fails as a whole on a missing or non-text "id"/"firstName", a value of the wrong JSON kind,
    // or an enum text outside its table.
    static Result<MyProfile> fromJson(const json::Json& value);

private:
    std::optional<QString> primaryEmail() const;
    std::optional<QString> primaryPhone() const;
};

} // namespace ondrel
