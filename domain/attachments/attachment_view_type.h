#pragma once

#include "domain/attachments/attachment_enums.h"

#include <QString>
#include <optional>

namespace ondrel {

// How an attachment is shown.
enum class AttachmentViewType {
    pdf,
    gif,
    image,
    video,
    markdown,
    html,
    text,
    audio,
    otherFile,
    url,
    gifLink,
    // A link into the service itself.
    ondrel,
    agentSettings,
    agentSetupGuide,
    ask,
};

extern const EnumTable<AttachmentViewType, 15> kAttachmentViewTypeNames;

// image, video, gif, markdown, text, html and otherFile (not pdf or audio).
bool isFileViewType(AttachmentViewType type);

// Substring tests on the MIME text, first match wins.
AttachmentViewType viewTypeOfMimeType(const QString& mimeType);
// GIF links, agent pages of the service, links to the app's own hosts (`ondrel`), other links.
AttachmentViewType viewTypeOfLink(const QString& link);
// The view of the MIME type when there is one; else otherFile without a link, else the link's.
AttachmentViewType getAttachmentViewType(const std::optional<QString>& link,
                                         const std::optional<QString>& mimeType);

// What is known of an attachment when deciding how to show it.
struct AttachmentViewSource
{
    std::optional<QString> displayName = {};
    std::optional<QString> fileName = {};
    std::optional<QString> filePath = {};
    std::optional<QString> link = {};
    std::optional<QString> mimeType = {};
    AttachmentType type = AttachmentType::file;
};

// The MIME type to show the attachment by: a declared type other than plain text and generic
// files is trusted; otherwise the type guessed from the file's extension wins when it says more.
std::optional<QString> resolveAttachmentMimeTypeForViewType(const AttachmentViewSource& source);
AttachmentViewType resolveAttachmentViewType(const AttachmentViewSource& source);

// The agent id of an agent-settings page of the service ("https://<web
// domain>/a/agents/<id>/settings").
std::optional<QString> extractAgentSettingsId(const QString& link);

struct AgentSetupGuideLink
{
    QString agentId = {};
    // Percent-decoded; left as written when it is not valid percent-encoding.
    QString integrationName = {};

    bool operator==(const AgentSetupGuideLink&) const = default;
};
// ".../a/agents/<id>/integrations/<name>".
std::optional<AgentSetupGuideLink> extractAgentSetupGuide(const QString& link);

// The web and short-link domains themselves and their www, dev, stage and embed hosts, in any
// case.
bool isOndrelAppHost(const QString& host);

// A link to a subdomain of the service's web or short-link domain that is none of the app's own
// hosts (the domains themselves and their www, dev, stage and embed hosts).
bool isOtherOndrelServiceLink(const QString& link);

} // namespace ondrel
