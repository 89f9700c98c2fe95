#include "domain/library/ondrel_link_preview_link.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json OndrelLinkPreviewLink::toJson() const
{
    json::Json out = json::object();
    json::put(out, "workspace_guid", workspaceGuid);
    json::put(out, "vanity_name", vanityName);
    json::put(out, "workspace_name", workspaceName);
    json::put(out, "workspace_image_url", workspaceImageUrl);
    json::put(out, "welcome_audio_url", welcomeAudioUrl);
    json::put(out, "welcome_waveform_url", welcomeWaveformUrl);
    json::put(out, "title", title);
    json::put(out, "from", from);
    return out;
}

} // namespace ondrel
