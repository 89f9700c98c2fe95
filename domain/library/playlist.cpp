#include "domain/library/playlist.h"

namespace ondrel {

bool Playlist::isNotifiedPlaylist() const
{
    if (name.trimmed().toLower() == u"notified") {
        return true;
    }
    return labelIds.isEmpty() && userIds.isEmpty() && conversationIds.isEmpty() &&
           heardStatus == HeardStatus::unheard;
}

} // namespace ondrel
