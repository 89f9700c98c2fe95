#pragma once

#include <QMap>
#include <QString>

namespace ondrel {

// The feature-flag map, from flag key to whether the feature is on.
struct Configuration
{
    QMap<QString, bool> flags = {};

    // The built-in defaults; the flags are fixed in this system.
    static Configuration dflt();

    // The flag's value; false for a key without one.
    bool isEnabled(const QString& key) const { return flags.value(key, false); }

    bool operator==(const Configuration&) const = default;
};

} // namespace ondrel
