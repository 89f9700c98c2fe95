#pragma once

// The one realistic who-am-I answer: service/fixtures/who_am_i.json, which the stand-in service
// also answers GET /whoami with. Sign-in reads this answer (the user record and the who-am-I
// settings nested in it), so one drifted field there fails sign-in; tests that need such an
// answer start from this document.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::api_client::testing {

// The document's bytes; empty, with a failed test, when the file cannot be read. CTest names the
// source folder in ONDREL_SOURCE_DIR.
inline QByteArray whoAmIFixtureText()
{
    const QString root = qEnvironmentVariable("ONDREL_SOURCE_DIR");
    QFile file(root + QStringLiteral("/service/fixtures/who_am_i.json"));
    if (root.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read service/fixtures/who_am_i.json; run under CTest or set "
                         "ONDREL_SOURCE_DIR to the source folder";
        return {};
    }
    return file.readAll();
}

inline nlohmann::ordered_json whoAmIFixture()
{
    const QByteArray text = whoAmIFixtureText();
    return nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size(), nullptr,
                                         false);
}

} // namespace ondrel::api_client::testing
