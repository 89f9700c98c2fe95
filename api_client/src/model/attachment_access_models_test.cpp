// Attachments, link previews, link pages, AI prompts and responses, voices, agents, data exports
// and magic-link access: realistic documents read and written back in table order, the
// failures that name the record and field, the keys spelled as the service spells them, the
// secrets no text form prints, and the one reading rule of every enumeration.
#include "api_client/src/model/action_item_container_type.h"
#include "api_client/src/model/action_item_status.h"
#include "api_client/src/model/add_attachments.h"
#include "api_client/src/model/add_favorite_dto_type_enum.h"
#include "api_client/src/model/agent.h"
#include "api_client/src/model/agent_voice.h"
#include "api_client/src/model/ai_prompt.h"
#include "api_client/src/model/ai_response.h"
#include "api_client/src/model/ai_share_link_response.h"
#include "api_client/src/model/app_webhooks_url_mode_enum.h"
#include "api_client/src/model/attachment.h"
#include "api_client/src/model/attachment_id_list.h"
#include "api_client/src/model/attachment_url.h"
#include "api_client/src/model/attachment_v6.h"
#include "api_client/src/model/batch_export.h"
#include "api_client/src/model/bulk_attachment_result.h"
#include "api_client/src/model/create_agent_token.h"
#include "api_client/src/model/create_ai_prompt.h"
#include "api_client/src/model/create_attachment_urls.h"
#include "api_client/src/model/create_attachment_urls_v5.h"
#include "api_client/src/model/create_business_ondrellink.h"
#include "api_client/src/model/create_message_share_link_reply_type_enum.h"
#include "api_client/src/model/create_share_link_ai_response.h"
#include "api_client/src/model/created_agent_token.h"
#include "api_client/src/model/direction.h"
#include "api_client/src/model/export_batch_data_response.h"
#include "api_client/src/model/export_data_response.h"
#include "api_client/src/model/gender.h"
#include "api_client/src/model/invitation_mode.h"
#include "api_client/src/model/lifecycle_event_type.h"
#include "api_client/src/model/link_response_dto.h"
#include "api_client/src/model/list_action_items_filters_direction_enum.h"
#include "api_client/src/model/list_agent_voices_response.h"
#include "api_client/src/model/list_folders_response_sort_direction_enum.h"
#include "api_client/src/model/magic_key.h"
#include "api_client/src/model/magic_token_response.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/oauth2_client_grant_types_enum.h"
#include "api_client/src/model/oauth2_response_type.h"
#include "api_client/src/model/oauth2_scope.h"
#include "api_client/src/model/oauth2_token_endpoint_auth_method.h"
#include "api_client/src/model/ondrel_link_response.h"
#include "api_client/src/model/open_graph_info_request_dto.h"
#include "api_client/src/model/open_graph_info_response_dto.h"
#include "api_client/src/model/pat_detail_scopes_enum.h"
#include "api_client/src/model/request_attachment.h"
#include "api_client/src/model/revoke_access_to_share_link.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/send_magic_link_dto.h"
#include "api_client/src/model/send_magic_link_response.h"
#include "api_client/src/model/set_agent_voice.h"
#include "api_client/src/model/sort_folder_by.h"
#include "api_client/src/model/statistic_category.h"
#include "api_client/src/model/statistic_type.h"
#include "api_client/src/model/subscription_filter_operator_enum.h"
#include "api_client/src/model/subscription_subscriptions_enum.h"
#include "api_client/src/model/total_records_to_export.h"
#include "api_client/src/model/tts_mode.h"
#include "api_client/src/model/update_ai_prompt.h"
#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/src/model/voice.h"
#include "api_client/src/model/voice_type.h"
#include "api_client/src/model/webhook_url_mode.h"

#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

#define AA_LAT_LON R"({"latitude":52.52,"longitude":13.405})"
#define AA_ATTACHMENT                                                                                \
    R"({"_id":"a-1","client_id":"cl-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00.000Z",)" \
    R"("type":"file","link":"https://files.example/a-1","active_begin":"2024-05-01T08:30:00.000Z",)" \
    R"("active_end":"2024-06-01T08:30:00.000Z","filename":"plan.pdf",)"                              \
    R"("mime_type":"application/pdf","length_in_bytes":48213,"location":)" AA_LAT_LON                \
    R"(,"status":"Uploaded","percent_complete":100})"
#define AA_ATTACHMENT_V6                                                                           \
    R"({"presigned_url":"https://files.example/a-1?sig=x",)"                                       \
    R"("presigned_url_expiration_date":"2024-05-01T09:30:00.000Z","id":"a-1",)"                    \
    R"("idempotency_key":"k-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00.000Z",)"       \
    R"("type":"location","url":"geo:52.52,13.405","filename":"pin","mime_type":"text/plain",)"     \
    R"("length_in_bytes":0,"status":"Initializing","percent_complete":12.5,"latitude":52.52,)"     \
    R"("longitude":13.405})"
#define AA_REQUEST                                                                                 \
    R"({"type":"link","link":"https://example.com","client_id":"cl-1",)"                           \
    R"("created_at":"2024-05-01T08:30:00.000Z","filename":"page","mime_type":"text/html",)"        \
    R"("length_in_bytes":2048,"latitude":52.52,"longitude":13.405,"status":"Uploading",)"          \
    R"("percent_complete":50})"
#define AA_RESPONSE_BY_LANGUAGE                                                                    \
    R"({"language":"en","json":{"points":["one","two"]},"text":"One. Two.",)"                      \
    R"("html":"<p>One. Two.</p>","markdown":"- one\n- two"})"
#define AA_EXPORT_JOB                                                                              \
    R"({"id":"ex-1","status":"in_progress","creator_id":"u-1","user_ids":["u-1","u-2"],)"          \
    R"("conversation_ids":["c-2","c-1"],"workspace_id":"ws-1",)"                                   \
    R"("download_url":"https://files.example/ex-1.zip","created_at":"2024-05-01T08:30:00.000Z",)"  \
    R"("last_updated_at":"2024-05-01T09:00:00.000Z","expires_at":"2024-05-08T08:30:00.000Z",)"     \
    R"("start_date":"2024-01-01T00:00:00.000Z","end_date":"2024-04-30T23:59:59.000Z",)"            \
    R"("completion_percentage":{"users":100,"conversations":50.5,"messages":12},)"                 \
    R"("completion_status":{"users":true,"conversations":false,"messages":false},)"                \
    R"("total_records_to_export":{"users":2,"conversations":2,"messages":1400},)"                  \
    R"("export_errors":[],"batch_id":"b-1"})"
#define AA_EXPORT_JOB_REQUIRED                                                                     \
    R"("id":"ex-1","status":"completed","creator_id":"u-1","workspace_id":"ws-1",)"                \
    R"("download_url":"https://files.example/ex-1.zip","created_at":"2024-05-01T08:30:00.000Z",)"  \
    R"("last_updated_at":"2024-05-01T09:00:00.000Z")"
#define AA_EXPORT_PARTS                                                                            \
    R"("completion_percentage":{"users":1,"conversations":1,"messages":1},)"                       \
    R"("completion_status":{"users":true,"conversations":true,"messages":true},)"                  \
    R"("total_records_to_export":{"users":1,"conversations":1,"messages":1})"
#define AA_VOICE                                                                                   \
    R"({"id":"v-1","display_name":"Aria","description":"Warm and clear","gender":"female",)"       \
    R"("accent":"american","tags":["warm","narration"],"provider":"elevenlabs",)"                  \
    R"("sample_url":"https://media.example/aria.mp3"})"

namespace {

// The 43 keys of the link-preview answer, in its order.
const std::vector<const char*> kOpenGraphKeys = {"keywords",
                                                 "og:site_name",
                                                 "og:url",
                                                 "og:title",
                                                 "og:image",
                                                 "og:image:width",
                                                 "og:image:height",
                                                 "og:description",
                                                 "al:ios:app_store_id",
                                                 "al:ios:app_name",
                                                 "al:ios:url",
                                                 "al:android:url",
                                                 "al:web:url",
                                                 "og:type",
                                                 "og:video:url",
                                                 "og:video:secure_url",
                                                 "og:video:type",
                                                 "og:video:width",
                                                 "og:video:height",
                                                 "al:android:app_name",
                                                 "al:android:package",
                                                 "og:video:tag",
                                                 "fb:app_id",
                                                 "twitter:card",
                                                 "twitter:site",
                                                 "twitter:url",
                                                 "twitter:title",
                                                 "twitter:description",
                                                 "twitter:image",
                                                 "twitter:app:name:iphone",
                                                 "twitter:app:id:iphone",
                                                 "twitter:app:name:ipad",
                                                 "twitter:app:id:ipad",
                                                 "twitter:app:url:iphone",
                                                 "twitter:app:url:ipad",
                                                 "twitter:app:name:googleplay",
                                                 "twitter:app:id:googleplay",
                                                 "twitter:app:url:googleplay",
                                                 "twitter:player",
                                                 "twitter:player:width",
                                                 "twitter:player:height",
                                                 "referrer",
                                                 "favicon"};

// Every key of the link-preview answer with a text value of its own, in the given order.
std::string openGraphAnswer(const std::vector<const char*>& keys)
{
    std::string text = "{";
    for (const char* key : keys) {
        text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":\"v-" + key + "\"";
    }
    return text + "}";
}

} // namespace

TEST(AttachmentAndAccessModels, EveryRecordReadsAndWritesBackInItsKeyOrder)
{
    const std::string openGraph = openGraphAnswer(kOpenGraphKeys);
    const ReadWriteCase trips[] = {
        {"attachment", &roundTrip<Attachment>, AA_ATTACHMENT},
        {"newest attachment", &roundTrip<AttachmentV6>, AA_ATTACHMENT_V6},
        {"file address", &roundTrip<AttachmentUrl>,
         R"({"url":"https://files.example/a-1","filename":"plan.pdf","mimetype":"application/pdf"})"},
        {"attachment ids", &roundTrip<AttachmentIdList>, R"({"ids":["a-2","a-1"]})"},
        {"bulk result", &roundTrip<BulkAttachmentResult>,
         R"({"attachment_id":"a-1","signed_url":"https://files.example/up/a-1?sig=x"})"},
        {"attachment in a request", &roundTrip<RequestAttachment>, AA_REQUEST},
        {"attachments added", &roundTrip<AddAttachments>, R"({"attachments":[)" AA_REQUEST "]}"},
        {"attachment of a new message", &roundTrip<V5RequestAttachmentPayload>,
         R"({"type":"file","link":"https://files.example/a-1","idempotency_key":"k-1",)"
         R"("filename":"plan.pdf","mime_type":"application/pdf","length_in_bytes":48213,)"
         R"("status":"Uploaded","created_at":"2024-05-01T08:30:00.000Z","percent_complete":100})"},
        {"signed upload URLs", &roundTrip<CreateAttachmentUrlsV5>,
         R"({"files":[{"filename":"a-1","mimetype":"image/png","idempotency_key":"k-1"}]})"},
        {"older signed upload URLs", &roundTrip<CreateAttachmentUrls>,
         R"({"files":[{"filename":"a-1","mimetype":"image/png"}]})"},
        {"link-preview lookup", &roundTrip<OpenGraphInfoRequestDto>,
         R"({"url":"https://example.com/post"})"},
        {"link preview, all 43 keys", &roundTrip<OpenGraphInfoResponseDto>, openGraph.c_str()},
        {"link page", &roundTrip<LinkResponseDto>,
         R"({"success":true,"link":{"title":"Talk to Acme","workspace_guid":"ws-1",)"
         R"("vanity_name":"acme","workspace_name":"Acme",)"
         R"("workspace_image_url":"https://img.example/ws1.png",)"
         R"("welcome_audio_url":"https://media.example/w.ogg",)"
         R"("welcome_waveform_url":"https://media.example/w.json","type":"personallink",)"
         R"("from":"qr"}})"},
        {"link preview record", &roundTrip<OndrelLinkResponse>,
         R"({"success":true,"data":{"url":"https://ondrel.example/acme","title":"Acme",)"
         R"("description":"Leave us a message","author":"Ana","locale":"en_US","type":"webcontact",)"
         R"("sitename":"Ondrel","audio_url":"https://media.example/w.ogg","audio_type":"audio/ogg",)"
         R"("image_url":"https://img.example/ws1.png","image_type":"image/png","image_width":640,)"
         R"("image_height":480.5,"first_name":"Ana","last_name":"Lopez","vanity_name":"acme"}})"},
        {"business link", &roundTrip<CreateBusinessOndrellink>,
         R"({"name":"Acme Dental","emails":["b@acme.example","a@acme.example"],)"
         R"("vanity_name":"acme-dental"})"},
        {"AI prompt", &roundTrip<AIPrompt>,
         R"({"id":"p-1","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("last_updated_at":"2024-05-02T08:30:00.000Z","creator_id":"u-1","workspace_id":"ws-1",)"
         R"("prompt":"List the decisions.","name":"Decisions","description":"What was decided",)"
         R"("format_instructions":"Bullets","response_format":"json","owner_type":"workspace",)"
         R"("category_number":2.5,"order_in_category":0})"},
        {"new AI prompt", &roundTrip<CreateAIPrompt>,
         R"({"workspace_id":"ws-1","prompt":"List the decisions.","name":"Decisions",)"
         R"("description":"d","format_instructions":"f","response_format":"text",)"
         R"("owner_type":"user"})"},
        {"changed AI prompt", &roundTrip<UpdateAIPrompt>,
         R"({"prompt":"p","name":"n","description":"d","format_instructions":"f",)"
         R"("response_format":"text","workspace_id":"ws-1"})"},
        {"AI response in two languages", &roundTrip<AIResponse>,
         R"({"id":"r-1","creator_id":"u-1","prompt_id":"p-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:31:00.000Z",)"
         R"("responses":[)" AA_RESPONSE_BY_LANGUAGE R"(,{"language":"de","text":"Eins."}],)"
         R"("message_ids":["m-2","m-1"],"workspace_id":"ws-1","channel_id":"c-1"})"},
        {"AI response over share links", &roundTrip<AIShareLinkResponse>,
         R"({"id":"r-2","creator_id":"u-1","prompt_id":"p-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:31:00.000Z",)"
         R"("responses":[],"share_link_ids":["s-1"]})"},
        {"AI run over share links", &roundTrip<CreateShareLinkAIResponse>,
         R"({"prompt_id":"p-1","share_link_ids":["s-1","s-2"],"language":"en"})"},
        {"voice", &roundTrip<Voice>,
         R"({"id":"v-1","name":"Joanna","type":"polly","gender":"F","quality":"high",)"
         R"("language_code":"en-US"})"},
        {"agent", &roundTrip<Agent>,
         R"({"id":"ag-1","name":"Scribe","username":"scribe","creator_id":"u-1",)"
         R"("image_url":"https://img.example/ag.png","voice_id":"v-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z"})"},
        {"agent credential asked for", &roundTrip<CreateAgentToken>,
         R"({"expires_in_seconds":600})"},
        {"agent credential", &roundTrip<CreatedAgentToken>,
         R"({"token":"agt-1","expires_in_seconds":3600.5,"expires_at":"2024-05-01T09:30:00.000Z"})"},
        {"agent voice", &roundTrip<AgentVoice>, AA_VOICE},
        {"agent voices", &roundTrip<ListAgentVoicesResponse>, R"({"results":[)" AA_VOICE "]}"},
        {"agent voice chosen", &roundTrip<SetAgentVoice>, R"({"voice_id":"v-1"})"},
        {"export job", &roundTrip<ExportDataResponse>, AA_EXPORT_JOB},
        {"records to export", &roundTrip<TotalRecordsToExport>,
         R"({"users":12.5,"conversations":3,"messages":1400})"},
        {"export batch", &roundTrip<ExportBatchDataResponse>,
         R"({"total_batches":1,"total_users":2,"total_channels":2,"total_messages":1400,)"
         R"("batch_exports":[)" AA_EXPORT_JOB R"(],"batch_id":"b-1"})"},
        {"batch summary", &roundTrip<BatchExport>,
         R"({"batch_id":"b-1","creator_id":"u-1","workspace_id":"ws-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","start_date":"2024-01-01T00:00:00.000Z",)"
         R"("end_date":"2024-04-30T00:00:00.000Z","expires_at":"2024-05-08T08:30:00.000Z",)"
         R"("status":"partially_failed","has_errors":true,)"
         R"("total_records":{"total_users":2,"total_channels":2,"total_messages":1400}})"},
        {"code sent", &roundTrip<SendMagicLinkDto>,
         R"({"method":"email","value":"ada@example.com","name":"Ada","formerge":true})"},
        {"where the code went", &roundTrip<SendMagicLinkResponse>,
         R"({"method":"email","obfuscated_value":"a***@example.com","magic_key":"mk-1"})"},
        {"code checked", &roundTrip<MagicTokenResponse>,
         R"({"data":{"code":"12345","magicToken":"mt-1","attempts_left":2},"hvtoken":"hv-1"})"},
        {"magic key", &roundTrip<MagicKey>, R"({"value":"mk-1"})"},
        {"share-link access withdrawn", &roundTrip<RevokeAccessToShareLink>,
         R"({"share_link_id":"s-1","shared_message_id":"m-1"})"},
    };
    expectRoundTrips(trips);
}

TEST(AttachmentAndAccessModels, AbsentNullAndEmptyMembersWriteAsTheirPresenceSays)
{
    const ReadWriteCase trips[] = {
        {"attachment without client id, file name or location; null status", &roundTrip<Attachment>,
         R"({"status":null,"link":"https://example.com","type":"link",)"
         R"("created_at":"2024-05-01T08:30:00Z","creator_id":"u-1","_id":"a-1","extra":1})",
         R"({"_id":"a-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("type":"link","link":"https://example.com"})"},
        {"newest attachment with a latitude only", &roundTrip<AttachmentV6>,
         R"({"id":"a-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("type":"location","url":"geo:1,2","latitude":1.5})"},
        {"no attachment ids", &roundTrip<AttachmentIdList>, "{}", R"({"ids":[]})"},
        {"request attachment, a null client id", &roundTrip<RequestAttachment>,
         R"({"link":"","client_id":null})", R"({"type":null,"link":""})"},
        {"link preview of none of its keys", &roundTrip<OpenGraphInfoResponseDto>,
         R"({"ogImage":"x","og_image":"y","OG:IMAGE":"z"})", "{}"},
        {"link page without its optional keys", &roundTrip<LinkResponseDto>,
         R"({"success":false,"link":{"title":"t","workspace_guid":"ws-1","vanity_name":null,)"
         R"("workspace_name":"n","workspace_image_url":"i","welcome_audio_url":null,)"
         R"("type":"team","from":"f"}})",
         R"({"success":false,"link":{"title":"t","workspace_guid":"ws-1","workspace_name":"n",)"
         R"("workspace_image_url":"i","type":"unknown_default_open_api","from":"f"}})"},
        {"business link without e-mails", &roundTrip<CreateBusinessOndrellink>,
         R"({"name":"Acme"})", R"({"name":"Acme","emails":[]})"},
        {"AI prompt without its optional keys", &roundTrip<AIPrompt>,
         R"({"id":"p-1","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00.000Z","creator_id":"u-1","workspace_id":null,)"
         R"("prompt":"p","name":"n","owner_type":"team","category_number":2})",
         R"({"id":"p-1","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00.000Z","creator_id":"u-1","prompt":"p",)"
         R"("name":"n","owner_type":"unknown_default_open_api","category_number":2})"},
        {"empty prompt change", &roundTrip<UpdateAIPrompt>, "{}"},
        {"prompt change of the workspace only", &roundTrip<UpdateAIPrompt>,
         R"({"workspace_id":"ws-1"})"},
        {"AI response with missing and null lists", &roundTrip<AIResponse>,
         R"({"id":"r-1","creator_id":"u-1","prompt_id":"p-1","responses":null,)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("share_link_ids":["s-1"]})",
         R"({"id":"r-1","creator_id":"u-1","prompt_id":"p-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("responses":[],"message_ids":[]})"},
        {"share-link response, foreign keys skipped", &roundTrip<AIShareLinkResponse>,
         R"({"id":"r-2","creator_id":"u-1","prompt_id":"p-1","message_ids":["m-1"],)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("workspace_id":"ws-1","channel_id":"c-1"})",
         R"({"id":"r-2","creator_id":"u-1","prompt_id":"p-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("responses":[],"share_link_ids":[]})"},
        {"share-link run without language or links", &roundTrip<CreateShareLinkAIResponse>,
         R"({"prompt_id":"p-1"})", R"({"prompt_id":"p-1","share_link_ids":[]})"},
        {"agent without image and voice", &roundTrip<Agent>,
         R"({"id":"ag-1","name":"Scribe","username":"scribe","creator_id":"u-1","voice_id":null,)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z"})",
         R"({"id":"ag-1","name":"Scribe","username":"scribe","creator_id":"u-1",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z"})"},
        {"credential asked for without a lifetime", &roundTrip<CreateAgentToken>, "{}",
         R"({"expires_in_seconds":3600})"},
        {"credential asked for with a null lifetime", &roundTrip<CreateAgentToken>,
         R"({"expires_in_seconds":null})", R"({"expires_in_seconds":3600})"},
        {"agent voice without tags or sample", &roundTrip<AgentVoice>,
         R"({"id":"v-2","display_name":"Ben","description":"d","gender":"neutral","accent":"a",)"
         R"("provider":"ElevenLabs"})",
         R"({"id":"v-2","display_name":"Ben","description":"d","gender":"unknown_default_open_api",)"
         R"("accent":"a","tags":[],"provider":"unknown_default_open_api","sample_url":null})"},
        {"no agent voices", &roundTrip<ListAgentVoicesResponse>, "{}", R"({"results":[]})"},
        {"no voice chosen", &roundTrip<SetAgentVoice>, "{}", R"({"voice_id":null})"},
        {"no voice chosen, null", &roundTrip<SetAgentVoice>, R"({"voice_id":null})"},
        {"export job without lists, expiry or batch", &roundTrip<ExportDataResponse>,
         "{" AA_EXPORT_JOB_REQUIRED R"(,"expires_at":null,)" AA_EXPORT_PARTS "}",
         "{" AA_EXPORT_JOB_REQUIRED "," AA_EXPORT_PARTS "}"},
        {"export batch without jobs", &roundTrip<ExportBatchDataResponse>,
         R"({"total_batches":0,"total_users":12.5,"total_channels":0,"total_messages":0})",
         R"({"total_batches":0,"total_users":12.5,"total_channels":0,"total_messages":0,)"
         R"("batch_exports":[]})"},
        {"code sent without a name", &roundTrip<SendMagicLinkDto>,
         R"({"formerge":false,"value":"+15550100","method":"phone"})",
         R"({"method":"phone","value":"+15550100","formerge":false})"},
        {"code checked, attempts as a real", &roundTrip<MagicTokenResponse>,
         R"({"hvtoken":"hv-1","data":{"attempts_left":3.0,"magicToken":"mt-1","code":"12345"}})",
         R"({"data":{"code":"12345","magicToken":"mt-1","attempts_left":3.0},"hvtoken":"hv-1"})"},
        {"no access withdrawn", &roundTrip<RevokeAccessToShareLink>, "{}"},
        {"access withdrawn from a message", &roundTrip<RevokeAccessToShareLink>,
         R"({"shared_message_id":"m-1"})"},
    };
    expectRoundTrips(trips);
}

TEST(AttachmentAndAccessModels, FailuresNameTheRecordAndTheField)
{
    const std::string openGraphWidthNumber = R"({"og:title":"t","og:image:width":1200})";
    const RefusedRead refusals[] = {
        {"attachment without link", &readError<Attachment>,
         R"({"_id":"a-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00Z","type":"link"})",
         missingIn("Attachment", "link")},
        {"attachment whose creator is null", &readError<Attachment>,
         R"({"_id":"a-1","creator_id":null,"created_at":"2024-05-01T08:30:00Z","type":"link",)"
         R"("link":"l"})",
         missingIn("Attachment", "creatorId")},
        {"newest attachment without url", &readError<AttachmentV6>,
         R"({"id":"a-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00Z","type":"file"})",
         missingIn("AttachmentV6", "url")},
        {"location without longitude", &readError<Attachment>,
         R"({"_id":"a-1","creator_id":"u-1","created_at":"2024-05-01T08:30:00Z","type":"location",)"
         R"("link":"l","location":{"latitude":1.5}})",
         readLayers({"Attachment", "LatLon"}, nullFieldError("LatLon", "longitude"))},
        {"attachment with a date that is no date", &readError<Attachment>,
         R"({"_id":"a-1","creator_id":"u-1","created_at":"yesterday","type":"link","link":"l"})",
         u"Invalid date format"_qs},
        {"new-message attachment without type or link", &readError<V5RequestAttachmentPayload>,
         "{}", missingIn("V5RequestAttachmentPayload", "type")},
        {"link preview whose width is a number", &readError<OpenGraphInfoResponseDto>,
         openGraphWidthNumber.c_str(),
         readLayers({"OpenGraphInfoResponseDto", "String"},
                    u"expected a string but got an integer"_qs)},
        {"link preview whose image is an object", &readError<OpenGraphInfoResponseDto>,
         R"({"og:image":{"url":"i"}})",
         readLayers({"OpenGraphInfoResponseDto", "String"},
                    u"expected a string but got an object"_qs)},
        {"lookup without address", &readError<OpenGraphInfoRequestDto>, "{}",
         missingIn("OpenGraphInfoRequestDto", "url")},
        {"link page without its page", &readError<LinkResponseDto>, R"({"success":true})",
         readLayers({"LinkResponseDto"},
                    nestedThrew("LinkResponseDto", "link", nullFieldError("LinkDto", "title")))},
        {"link preview record without first name", &readError<OndrelLink>,
         R"({"url":"u","title":"t","vanity_name":"v"})", missingIn("OndrelLink", "firstName")},
        {"link preview envelope without success", &readError<OndrelLinkResponse>,
         R"({"data":{"url":"u","title":"t","first_name":"f","vanity_name":"v"}})",
         missingIn("OndrelLinkResponse", "success")},
        {"business link whose e-mails hold a number", &readError<CreateBusinessOndrellink>,
         R"({"name":"Acme","emails":[1]})",
         readLayers({"CreateBusinessOndrellink", "List<String>", "String"},
                    u"expected a string but got an integer"_qs)},
        {"prompt under nameValue instead of name", &readError<AIPrompt>,
         R"({"id":"p-1","created_at":"2024-05-01T08:30:00Z","last_updated_at":"2024-05-01T08:30:00Z",)"
         R"("creator_id":"u-1","prompt":"p","nameValue":"n","owner_type":"user"})",
         missingIn("AIPrompt", "nameValue")},
        {"prompt whose text is null", &readError<AIPrompt>,
         R"({"id":"p-1","created_at":"2024-05-01T08:30:00Z","last_updated_at":"2024-05-01T08:30:00Z",)"
         R"("creator_id":"u-1","prompt":null,"name":"n","owner_type":"user"})",
         missingIn("AIPrompt", "prompt")},
        {"new prompt without response format", &readError<CreateAIPrompt>,
         R"({"prompt":"p","name":"n","owner_type":"user"})",
         missingIn("CreateAIPrompt", "responseFormat")},
        {"AI response whose message ids are a text", &readError<AIResponse>,
         R"({"id":"r","creator_id":"u","prompt_id":"p","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","message_ids":"m-1"})",
         readLayers({"AIResponse", "List<String>"}, u"expected an array but got a string"_qs)},
        {"voice without language", &readError<Voice>,
         R"({"id":"v","name":"n","type":"google","gender":"X","quality":"low"})",
         missingIn("Voice", "languageCode")},
        {"agent without id", &readError<Agent>,
         R"({"id":null,"name":"n","username":"u","creator_id":"c",)"
         R"("created_at":"2024-05-01T08:30:00Z","last_updated_at":"2024-05-01T08:30:00Z"})",
         missingIn("Agent", "id")},
        {"credential without expiry", &readError<CreatedAgentToken>,
         R"({"token":"t","expires_in_seconds":60})", missingIn("CreatedAgentToken", "expiresAt")},
        {"agent voice without accent", &readError<AgentVoice>,
         R"({"id":"v","display_name":"d","description":"d","gender":"male","provider":"elevenlabs"})",
         missingIn("AgentVoice", "accent")},
        {"export job without its parts, then without its download", &readError<ExportDataResponse>,
         R"({"id":"ex-1","status":"s","creator_id":"u-1","workspace_id":"ws-1"})",
         readLayers({"ExportDataResponse"},
                    nestedThrew("ExportDataResponse", "completionPercentage",
                                nullFieldError("CompletionPercentage", "users")))},
        {"export job whose records lack users", &readError<ExportDataResponse>,
         "{" AA_EXPORT_JOB_REQUIRED
         R"(,"completion_percentage":{"users":1,"conversations":1,"messages":1},)"
         R"("completion_status":{"users":true,"conversations":true,"messages":true}})",
         readLayers({"ExportDataResponse"},
                    nestedThrew("ExportDataResponse", "totalRecordsToExport",
                                nullFieldError("TotalRecordsToExport", "users")))},
        {"export job without its download", &readError<ExportDataResponse>,
         R"({"id":"ex-1","status":"s","creator_id":"u-1","workspace_id":"ws-1",)"
         R"("created_at":"2024-05-01T08:30:00Z","last_updated_at":"2024-05-01T08:30:00Z",)" AA_EXPORT_PARTS
         "}",
         missingIn("ExportDataResponse", "downloadUrl")},
        {"export batch whose job cannot be read", &readError<ExportBatchDataResponse>,
         R"({"total_batches":1,"total_users":1,"total_channels":1,"total_messages":1,)"
         R"("batch_exports":[{"id":"ex-1"}]})",
         readLayers({"ExportBatchDataResponse", "List<ExportDataResponse>", "ExportDataResponse"},
                    nestedThrew("ExportDataResponse", "completionPercentage",
                                nullFieldError("CompletionPercentage", "users")))},
        {"batch summary without totals", &readError<BatchExport>,
         R"({"batch_id":"b","creator_id":"u","workspace_id":"w",)"
         R"("created_at":"2024-05-01T08:30:00Z","status":"created","has_errors":false})",
         readLayers({"BatchExport"},
                    nestedThrew("BatchExport", "totalRecords",
                                nullFieldError("BatchTotalRecords", "totalUsers")))},
        {"code sent without formerge", &readError<SendMagicLinkDto>,
         R"({"method":"email","value":"a@example.com"})",
         missingIn("SendMagicLinkDto", "formerge")},
        {"code checked without attempts", &readError<MagicTokenResponse>,
         R"({"data":{"code":"12345","magicToken":"mt"},"hvtoken":"hv"})",
         readLayers({"MagicTokenResponse", "MagicToken"},
                    nullFieldError("MagicToken", "attemptsLeft"))},
        {"code checked without data", &readError<MagicTokenResponse>, R"({"hvtoken":"hv"})",
         readLayers({"MagicTokenResponse"}, nestedThrew("MagicTokenResponse", "data",
                                                        nullFieldError("MagicToken", "code")))},
        {"code checked without service token", &readError<MagicTokenResponse>,
         R"({"data":{"code":"12345","magicToken":"mt","attempts_left":2}})",
         missingIn("MagicTokenResponse", "hvtoken")},
        {"magic token in snake case", &readError<MagicToken>,
         R"({"code":"12345","magic_token":"mt","attempts_left":2})",
         missingIn("MagicToken", "magicToken")},
        {"code sent with formerge as text", &readError<SendMagicLinkDto>,
         R"({"method":"email","value":"a@example.com","formerge":"false"})",
         readLayers({"SendMagicLinkDto", "bool"}, u"expected a boolean but got a string"_qs)},
    };
    expectRefusals(refusals);
}

TEST(AttachmentAndAccessModels, BuiltBodiesWriteExactlyTheirKeys)
{
    auto onlyLink =
        RequestAttachment::make([](RequestAttachmentBuilder& b) { b.link("https://x.example"); });
    ASSERT_TRUE(onlyLink.has_value());
    EXPECT_EQ(wire::toJson(*onlyLink)->dump(), R"({"type":null,"link":"https://x.example"})");
    auto noLink =
        RequestAttachment::make([](RequestAttachmentBuilder& b) { b.type(AttachmentType::file); });
    ASSERT_FALSE(noLink.has_value());
    EXPECT_EQ(noLink.error().toString(), nullFieldError("RequestAttachment", "link"));

    auto nothingAdded = AddAttachments::make([](AddAttachmentsBuilder&) {});
    ASSERT_TRUE(nothingAdded.has_value());
    EXPECT_EQ(wire::toJson(*nothingAdded)->dump(), R"({"attachments":[]})");

    // The signed-upload body as the facade makes it: the attachment id stands as the file name.
    const auto signedUrlBody = [](std::optional<QString> key) {
        return CreateAttachmentUrlsV5::make([&](CreateAttachmentUrlsV5Builder& b) {
            b.files().add(*SignedUrlParametersV5::make([&](SignedUrlParametersV5Builder& f) {
                f.filename("a-1").mimetype("image/png").idempotencyKey(key);
            }));
        });
    };
    EXPECT_EQ(wire::toJson(*signedUrlBody(u"k-1"_qs))->dump(),
              R"({"files":[{"filename":"a-1","mimetype":"image/png","idempotency_key":"k-1"}]})");
    EXPECT_EQ(wire::toJson(*signedUrlBody(std::nullopt))->dump(),
              R"({"files":[{"filename":"a-1","mimetype":"image/png"}]})");

    // A creation time held in local time cannot be written.
    const DateTime local = DateTime::fromMillisecondsSinceEpoch(1'714'552'200'000, false);
    auto localTime =
        RequestAttachment::make([&](RequestAttachmentBuilder& b) { b.link("l").createdAt(local); });
    ASSERT_TRUE(localTime.has_value());
    EXPECT_EQ(wire::toJson(*localTime).error().toString(),
              u"Invalid argument (dateTime): Must be in utc for serialization."_qs);
    EXPECT_EQ(wire::toJson(*localTime->toBuilder().createdAt(local.toUtc()).build())->dump(),
              R"({"type":null,"link":"l","created_at":"2024-05-01T08:30:00.000Z"})");

    auto prompt = AIPrompt::make([](AIPromptBuilder& b) {
        b.id("p-1").prompt("p").nameValue("n").creatorId("u-1").ownerType(AIPromptOwnerType::user);
        b.createdAt(*DateTime::utc(2024, 5, 1)).lastUpdatedAt(*DateTime::utc(2024, 5, 1));
    });
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(keysOf(*wire::toJson(*prompt)),
              (std::vector<std::string>{"id", "created_at", "last_updated_at", "creator_id",
                                        "prompt", "name", "owner_type"}));
    EXPECT_NE(*prompt, *prompt->toBuilder().orderInCategory(wire::Number(0)).build());
    auto emptyChange = UpdateAIPrompt::make([](UpdateAIPromptBuilder&) {});
    ASSERT_TRUE(emptyChange.has_value());
    EXPECT_EQ(wire::toJson(*emptyChange)->dump(), "{}");

    auto defaultToken = CreateAgentToken::make([](CreateAgentTokenBuilder&) {});
    ASSERT_TRUE(defaultToken.has_value());
    EXPECT_EQ(defaultToken->expiresInSeconds(), wire::Number(3600));
    auto anyVoice = SetAgentVoice::make([](SetAgentVoiceBuilder&) {});
    ASSERT_TRUE(anyVoice.has_value());
    EXPECT_EQ(wire::toJson(*anyVoice)->dump(), R"({"voice_id":null})");

    auto plainSignIn = SendMagicLinkDto::make([](SendMagicLinkDtoBuilder& b) {
        b.method("email").value("ada@example.com").formerge(false);
    });
    ASSERT_TRUE(plainSignIn.has_value());
    EXPECT_EQ(wire::toJson(*plainSignIn)->dump(),
              R"({"method":"email","value":"ada@example.com","formerge":false})");
    auto nothingRevoked = RevokeAccessToShareLink::make([](RevokeAccessToShareLinkBuilder&) {});
    ASSERT_TRUE(nothingRevoked.has_value());
    EXPECT_EQ(wire::toJson(*nothingRevoked)->dump(), "{}");

    // Lists compare element by element, in order.
    auto a = wire::fromJson<CreateBusinessOndrellink>(json(R"({"name":"n","emails":["a","b"]})"));
    auto b = wire::fromJson<CreateBusinessOndrellink>(json(R"({"name":"n","emails":["b","a"]})"));
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_NE(*a, *b);
    auto job = wire::fromJson<ExportDataResponse>(json(AA_EXPORT_JOB));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->status(), u"in_progress"_qs);
    EXPECT_NE(*job,
              *job->toBuilder().conversationIds(wire::List<QString>{u"c-1"_qs, u"c-2"_qs}).build());
    auto bare = wire::fromJson<ExportDataResponse>(
        json("{" AA_EXPORT_JOB_REQUIRED "," AA_EXPORT_PARTS "}"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_FALSE(bare->userIds().has_value());
    EXPECT_FALSE(bare->exportErrors().has_value());
}

TEST(AttachmentAndAccessModels, EnumerationsReadTheWireTextThenTheMemberNameElseTheFallback)
{
    const EnumValueRead reads[] = {
        {&enumValueRead<AttachmentStatus>, R"("Uploaded")", "uploaded"},
        {&enumValueRead<AttachmentStatus>, R"("uploaded")", "uploaded"},
        {&enumValueRead<AttachmentStatus>, R"("UPLOADED")", "unknownDefaultOpenApi"},
        {&enumValueRead<AttachmentStatus>, "2", "unknownDefaultOpenApi"},
        {&enumValueRead<AttachmentType>, R"("ask-id")", "askId"},
        {&enumValueRead<AttachmentType>, R"("aiResponseId")", "aiResponseId"},
        {&enumValueRead<AttachmentType>, R"("video")", "unknownDefaultOpenApi"},
        {&enumValueRead<TTSMode>, R"("cloned_voice")", "clonedVoice"},
        {&enumValueRead<TTSMode>, R"("clonedVoice")", "clonedVoice"},
        {&enumValueRead<TTSMode>, R"("CLONED_VOICE")", "unknownDefaultOpenApi"},
        {&enumValueRead<TTSMode>, R"("Standard")", "unknownDefaultOpenApi"},
        {&enumValueRead<TTSMode>, R"("")", "unknownDefaultOpenApi"},
        {&enumValueRead<TTSMode>, "false", "unknownDefaultOpenApi"},
        {&enumValueRead<TTSMode>, R"("unknown_default_open_api")", "unknownDefaultOpenApi"},
        {&enumValueRead<VoiceType>, R"("google")", "google"},
        {&enumValueRead<VoiceType>, R"("azure")", "unknownDefaultOpenApi"},
        {&enumValueRead<AIPromptOwnerType>, R"("system")", "system"},
        {&enumValueRead<AIPromptOwnerType>, "{}", "unknownDefaultOpenApi"},
        {&enumValueRead<ResponseFormat>, R"("json")", "json"},
        {&enumValueRead<OndrelLinkTypeEnum>, R"("personallink")", "personallink"},
        {&enumValueRead<AgentVoiceGenderEnum>, R"("neutral")", "unknownDefaultOpenApi"},
        {&enumValueRead<AgentVoiceProviderEnum>, R"("elevenLabs")", "unknownDefaultOpenApi"},
        {&enumValueRead<BatchExportStatusEnum>, R"("partially_failed")", "partiallyFailed"},
        {&enumValueRead<BatchExportStatusEnum>, R"("inProgress")", "inProgress"},
        {&enumValueRead<BatchExportStatusEnum>, R"("queued")", "unknownDefaultOpenApi"},
        {&enumValueRead<CreateMessageShareLinkReplyTypeEnum>, R"("private_only")", "privateOnly"},
        {&enumValueRead<CreateMessageShareLinkReplyTypeEnum>, R"("privateOnly")", "privateOnly"},
        {&enumValueRead<CreateMessageShareLinkReplyTypeEnum>, R"("Private_Only")",
         "unknownDefaultOpenApi"},
        {&enumValueRead<SortFolderBy>, R"("name")", "nameValue"},
        {&enumValueRead<Gender>, R"("F")", "F"},
        {&enumValueRead<Gender>, R"("f")", "unknownDefaultOpenApi"},
        {&enumValueRead<Gender>, R"("female")", "unknownDefaultOpenApi"},
        {&enumValueRead<ListFoldersResponseSortDirectionEnum>, R"("ASC")", "ASC"},
        {&enumValueRead<ListFoldersResponseSortDirectionEnum>, R"("asc")", "unknownDefaultOpenApi"},
        {&enumValueRead<Direction>, "1", "unknownDefaultOpenApi"},
        {&enumValueRead<Role>, "true", "unknownDefaultOpenApi"},
        {&enumValueRead<InvitationMode>, R"("adminOnly")", "adminOnly"},
        {&enumValueRead<SubscriptionFilterOperator_Enum>, R"("in")", "in_"},
        {&enumValueRead<SubscriptionFilterOperator_Enum>, R"("in_")", "in_"},
        {&enumValueRead<LifecycleEventType>, R"("IdentityAddded")", "identityAddded"},
        {&enumValueRead<LifecycleEventType>, R"("IdentityAdded")", "unknownDefaultOpenApi"},
        {&enumValueRead<LifecycleEventType>, R"("DowngradedToLowerPlan")", "downgradedToLowerPlan"},
        {&enumValueRead<Oauth2ClientGrantTypesEnum>, R"("authorization_code")",
         "unknownDefaultOpenApi"},
        {&enumValueRead<PatDetailScopesEnum>, R"("ond:read")", "ondColonRead"},
        {&enumValueRead<PatDetailScopesEnum>, R"("ond:admin")", "unknownDefaultOpenApi"},
        {&enumValueRead<OAuth2Scope>, R"("microsoft:graph:read")", "microsoftColonGraphColonRead"},
        {&enumValueRead<Oauth2TokenEndpointAuthMethod>, R"("client_secret_post")",
         "clientSecretPost"},
        {&enumValueRead<StatisticType>, R"("notified-message")", "notifiedMessage"},
        {&enumValueRead<WebhookUrlMode>, R"("one_per_client")", "onePerClient"},
        {&enumValueRead<ActionItemStatus>, R"("todo")", "todo"},
    };
    expectEnumValueReads(reads);

    const ReadWriteCase trips[] = {
        {"subscriptions, one unknown, length kept",
         &roundTrip<wire::List<SubscriptionSubscriptionsEnum>>,
         R"(["message.started","ask.answered","message.exploded"])",
         R"(["message.started","ask.answered","unknown_default_open_api"])"},
        {"an unknown attachment kind written as the fallback",
         &roundTrip<wire::List<AttachmentType>>, R"(["ask-id","video"])",
         R"(["ask-id","unknown_default_open_api"])"},
        {"statuses", &roundTrip<wire::List<AttachmentStatus>>, R"(["Failed","failed",3])",
         R"(["Failed","Failed","unknown_default_open_api"])"},
        {"grant types: nothing but the fallback",
         &roundTrip<wire::List<Oauth2ClientGrantTypesEnum>>, R"(["authorization_code"])",
         R"(["11184809"])"},
    };
    expectRoundTrips(trips);

    EXPECT_EQ(wire::wireTextOf(SortFolderBy::nameValue), u"name"_qs);
    EXPECT_EQ(wire::wireTextOf(SubscriptionFilterOperator_Enum::in_), u"in"_qs);
    EXPECT_EQ(wire::nameOf(SubscriptionFilterOperator_Enum::in_), u"in_"_qs);
    EXPECT_EQ(wire::wireTextOf(TTSMode::unknownDefaultOpenApi), u"unknown_default_open_api"_qs);
    EXPECT_EQ(wire::wireTextOf(Oauth2ClientGrantTypesEnum::unknownDefaultOpenApi), u"11184809"_qs);
    EXPECT_EQ(wire::enumSchemaOf<Oauth2ClientGrantTypesEnum>().count(), 1);
    EXPECT_EQ(wire::enumSchemaOf<OAuth2Scope>().count(), 26);
    EXPECT_EQ(wire::enumSchemaOf<SubscriptionSubscriptionsEnum>().count(), 38);
    EXPECT_EQ(wire::enumSchemaOf<LifecycleEventType>().count(), 21);
    EXPECT_EQ(wire::valueOf<TTSMode>(u"cloned_voice"), TTSMode::unknownDefaultOpenApi);
    EXPECT_EQ(wire::valueOf<TTSMode>(u"clonedVoice"), TTSMode::clonedVoice);
}

TEST(AttachmentAndAccessModels, EveryEnumerationHasOneSerializerUnderItsName)
{
    // The enumerations of both tables, and those of the attachment, link, AI, voice, agent and
    // export records.
    const char* names[] = {"AudioDelivery",
                           "CaughtUpStatus",
                           "Direction",
                           "CreateFolderPayloadTypeEnum",
                           "CreateInboxNotificationAudienceRolesEnum",
                           "CreateInboxNotificationAudienceTypeEnum",
                           "CreateInboxNotificationCategoryEnum",
                           "CreateInboxNotificationTypeEnum",
                           "CreateNamedConversationDefaultRoleEnum",
                           "CreateNamedConversationVisibilityEnum",
                           "DerviedConversationSourceType",
                           "ListFoldersResponseSortDirectionEnum",
                           "ListFoldersResponseTypeEnum",
                           "SendConversationSignalPayloadSignalTypeEnum",
                           "SortFolderBy",
                           "SubFolderTypeEnum",
                           "UpdateChannelMemberAdminDtoRoleEnum",
                           "UpdateChannelMemberAdminDtoStatusEnum",
                           "Role",
                           "CreateForwardMessageVisibilityEnum",
                           "CreateMessageShareLinkAccessTypeEnum",
                           "CreateMessageShareLinkReplyTypeEnum",
                           "CreateMessageShareLinkShareTypeEnum",
                           "GetForwardsByForwardedMessageFilterDirectionEnum",
                           "GetMessageShareLinksBySharedMessageFilterDirectionEnum",
                           "TranslationMode",
                           "Gender",
                           "GetUserIdsByReverseLookupTypeEnum",
                           "GetUserIdsByReverseLookupResponseTypeEnum",
                           "ListAgentAccountsPaginationDirectionEnum",
                           "LivePlatform",
                           "PutLiveDevicePayloadBundleIdEnum",
                           "RecentUserStatusEnum",
                           "InvitationMode",
                           "Quality",
                           "ResponseFormat",
                           "AppWebhooksUrlModeEnum",
                           "WebhookUrlMode",
                           "CreatePatRequestScopesEnum",
                           "CreatedPatResponseScopesEnum",
                           "PatDetailScopesEnum",
                           "RevokePatResponseScopesEnum",
                           "GrantType",
                           "Oauth2ResponseType",
                           "Oauth2TokenEndpointAuthMethod",
                           "Oauth2ClientGrantTypesEnum",
                           "OAuth2Scope",
                           "ListSubscriptionsPaginationDirectionEnum",
                           "ListTriggerActionPaginationDirectionEnum",
                           "SubscriptionActionActionIdEnum",
                           "SubscriptionActionEntityTypeEnum",
                           "SubscriptionFilterOperator_Enum",
                           "SubscriptionSubscriptionsEnum",
                           "UpdateSubscriptionPayloadSubscriptionsEnum",
                           "Trigger",
                           "TriggerActionTriggerEnum",
                           "ActionItemContainerType",
                           "ActionItemStatus",
                           "AddFavoriteDtoTypeEnum",
                           "CreateAsyncMeetingRequestDefaultRoleEnum",
                           "CreateAsyncMeetingRequestVisibilityEnum",
                           "DataChangedInfoDataChangedTypeEnum",
                           "DataChangedInfoEntityTypeEnum",
                           "IdpMatch",
                           "LifecycleEventType",
                           "ListActionItemsFiltersDirectionEnum",
                           "ListMembershipsPaginationDirectionEnum",
                           "LiveScanMode",
                           "SpecifiedAccessTypeEnum",
                           "StatisticCategory",
                           "StatisticType",
                           "TextModelType",
                           "UniqueValueType",
                           "UpdateAccessPayloadAccessTypeEnum",
                           "UpdateAccessPayloadReplyTypeEnum",
                           "UpdateAction",
                           "UpdateResource",
                           "WhoHasAccessPayloadResourceTypeEnum",
                           "WhoHasAccessResponseResourceTypeEnum",
                           "MembershipTypeFilter",
                           "HasNotes",
                           "AIPromptOwnerType",
                           "AgentVoiceGenderEnum",
                           "AgentVoiceProviderEnum",
                           "AttachmentType",
                           "AttachmentStatus",
                           "VoiceType",
                           "TTSMode",
                           "OndrelLinkTypeEnum",
                           "BatchExportStatusEnum"};
    for (const char* name : names) {
        const wire::EnumSchema* schema =
            wire::Serializers::instance().enumNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->name(), QLatin1String(name));
        // The same object at every use.
        EXPECT_EQ(wire::Serializers::instance().enumNamed(QString::fromLatin1(name)), schema);
    }
    const char* records[] = {"AttachmentUrl",
                             "AttachmentIdList",
                             "BulkAttachmentResult",
                             "CreateAttachmentUrls",
                             "SignedUrlParameters",
                             "OpenGraphInfoRequestDto",
                             "OpenGraphInfoResponseDto",
                             "LinkDto",
                             "LinkResponseDto",
                             "OndrelLink",
                             "OndrelLinkResponse",
                             "AIPrompt",
                             "CreateAIPrompt",
                             "UpdateAIPrompt",
                             "AIResponse",
                             "AIShareLinkResponse",
                             "CreateShareLinkAIResponse",
                             "AgentVoice",
                             "ListAgentVoicesResponse",
                             "SetAgentVoice",
                             "ExportDataResponse",
                             "TotalRecordsToExport",
                             "ExportBatchDataResponse",
                             "BatchExport",
                             "CompletionPercentage",
                             "CompletionStatus",
                             "BatchTotalRecords",
                             "SendMagicLinkDto",
                             "SendMagicLinkResponse",
                             "MagicToken",
                             "MagicTokenResponse",
                             "MagicKey",
                             "RevokeAccessToShareLink"};
    for (const char* name : records) {
        EXPECT_NE(wire::Serializers::instance().recordNamed(QString::fromLatin1(name)), nullptr)
            << name;
    }

    // The link-preview answer's members spell each colon as "Colon".
    const wire::RecordSchema& og =
        *wire::Serializers::instance().recordNamed(u"OpenGraphInfoResponseDto"_qs);
    ASSERT_EQ(og.fieldCount(), 43);
    EXPECT_EQ(og.fieldName(5), u"ogColonImageColonWidth"_qs);
    EXPECT_EQ(og.fieldName(29), u"twitterColonAppColonNameColonIphone"_qs);
    for (int i = 0; i < og.fieldCount(); ++i) {
        EXPECT_EQ(og.field(i).wireKey, std::string_view(kOpenGraphKeys[static_cast<size_t>(i)]));
    }
}

TEST(AttachmentAndAccessModels, SecretsNeverReachTheTextForm)
{
    const HiddenSecrets cases[] = {
        {"agent credential",
         &printedRecord<CreatedAgentToken>,
         R"({"token":"agent-secret","expires_in_seconds":60,"expires_at":"2026-01-01T00:00:00Z"})",
         {"agent-secret"}},
        {"code checked",
         &printedRecord<MagicTokenResponse>,
         R"({"data":{"code":"code-secret","magicToken":"token-secret","attempts_left":2},)"
         R"("hvtoken":"hv-secret"})",
         {"code-secret", "token-secret", "hv-secret"}},
        {"where the code went",
         &printedRecord<SendMagicLinkResponse>,
         R"({"method":"email","obfuscated_value":"a***@example.com","magic_key":"key-secret"})",
         {"key-secret"}},
        {"magic key", &printedRecord<MagicKey>, R"({"value":"key-secret"})", {"key-secret"}},
    };
    expectSecretsHidden(cases);
    // Only the text form hides them: the wire carries them as they are.
    auto checked = wire::fromJson<MagicTokenResponse>(
        json(R"({"data":{"code":"c","magicToken":"t","attempts_left":2},"hvtoken":"hv"})"));
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(checked->hvtoken(), u"hv"_qs);
    EXPECT_EQ(checked->data().magicToken(), u"t"_qs);
}

#undef AA_LAT_LON
#undef AA_ATTACHMENT
#undef AA_ATTACHMENT_V6
#undef AA_REQUEST
#undef AA_RESPONSE_BY_LANGUAGE
#undef AA_EXPORT_JOB
#undef AA_EXPORT_JOB_REQUIRED
#undef AA_EXPORT_PARTS
#undef AA_VOICE
