#pragma once

#include "domain/core/result.h"
#include "domain/users/language.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The language a new user's content defaults to: among the available languages, the one whose
// code is the language part of the system locale, else English; fails when the available
// languages cannot be read or hold neither.
class GetDefaultLanguage
{
public:
    virtual ~GetDefaultLanguage() = default;

    virtual QCoro::Task<Result<Language>> call() = 0;
};

} // namespace ondrel
