#pragma once

// The path values every REST call must refuse before sending, shared by the tests of each client
// and of the layers above them, so a new kind of unsafe value is checked everywhere at once.
#include <QChar>
#include <QString>
#include <vector>

namespace ondrel::api_client::testing {

struct UnsafePathSegment
{
    // For SCOPED_TRACE: a value cut inside a surrogate pair prints as nothing useful.
    const char* name = "";
    QString value = {};
};

// Each would make the request name another resource: an empty segment or a dot segment is
// dropped or resolved by the URL, and text that is not valid UTF-16 reaches the wire as "?".
inline std::vector<UnsafePathSegment> unsafePathSegments()
{
    return {
        {"empty", QStringLiteral("")},
        {"null", QString()},
        {"\".\"", QStringLiteral(".")},
        {"\"..\"", QStringLiteral("..")},
        {"a lone high surrogate", QString(QChar(0xD800))},
        {"a lone low surrogate", QString(QChar(0xDC00))},
        {"an id cut after the first half of a pair", QStringLiteral("m-1") + QChar(0xD83D)},
        {"the halves of a pair in the wrong order", QString(QChar(0xDE00)) + QChar(0xD83D)},
    };
}

} // namespace ondrel::api_client::testing
