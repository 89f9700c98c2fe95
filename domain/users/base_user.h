#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The stored names and avatar every person record shares (the signed-in user's profile, contacts,
// profile pages). A record that presents other names than it stores (a contact with a custom
// name) answers the derived facts through the static forms with its presented names.
struct BaseUser
{
    QString id = {};
    QString firstName = {};
    std::optional<QString> lastName = {};
    // The avatar as stored; `displayImageUrl` falls back to the default avatar.
    std::optional<QString> imageUrl = {};

    // First name, one space, last name (an absent last name counts as empty).
    QString fullName() const { return fullNameOf(firstName, lastName); }
    QString displayImageUrl() const { return avatarUrlOrDefault(imageUrl); }
    bool isPhoneNumber() const { return isPhoneNumberName(firstName); }
    QString displayFirstName() const { return displayFirstNameOf(firstName); }
    bool hasDefaultName() const { return hasDefaultNameOf(firstName, lastName); }

    static QString fullNameOf(const QString& firstName, const std::optional<QString>& lastName);
    static QString avatarUrlOrDefault(const std::optional<QString>& stored);
    // Begins with "+" and holds 10 or more digits among its other characters.
    static bool isPhoneNumberName(const QString& firstName);
    // The phone grouping for a phone-number name, else the name unchanged.
    static QString displayFirstNameOf(const QString& firstName);
    // A name the service made up: an address as first name, or "Email"/"Phone" as last name.
    static bool hasDefaultNameOf(const QString& firstName, const std::optional<QString>& lastName);

    bool operator==(const BaseUser&) const = default;
};

} // namespace ondrel
