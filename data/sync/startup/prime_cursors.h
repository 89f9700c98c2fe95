#pragma once

#include "data/core/request_time_info.h"

#include <QString>
#include <QStringView>

namespace ondrel {

// The fixed keys of the sync positions kept for data that start-up primes in full. Start-up reads
// them to decide what to prime again; the updates sync reads them to know how far back the stored
// data reaches when it has no position of its own. Both must read the same keys.
struct PrimeCursor
{
    QStringView id;
    RequestTimeInfoType type = RequestTimeInfoType::none;

    QString idText() const { return id.toString(); }
};

inline constexpr PrimeCursor kAiPromptsPrimeCursor{u"ai-prompts-prime",
                                                   RequestTimeInfoType::aiPrompts};
inline constexpr PrimeCursor kLabelsPrimeCursor{u"startup-labels-prime",
                                                RequestTimeInfoType::labels};
inline constexpr PrimeCursor kRootFilesPrimeCursor{u"root-files-prime",
                                                   RequestTimeInfoType::foldersUpdates};

} // namespace ondrel
