// The workspace records: the older, V2 and V5 shapes with their phones, people and roles, recent
// changes and memberships, the V5 listing, public cards and Open Graph pages, the write requests,
// single sign-on, sign-in info and suggestions. Per family: realistic documents read and written
// back in table order, what each presence kind makes of absent and null members, which failure
// is named first, the enumerations' fallback, and the keys spelled as the service spells them.
#include "api_client/src/model/add_sso_required_role.h"
#include "api_client/src/model/creatable_workspace.h"
#include "api_client/src/model/create_sso_provider.h"
#include "api_client/src/model/create_workspace.h"
#include "api_client/src/model/get_workspaces_response_v5.h"
#include "api_client/src/model/list_sso_providers_response.h"
#include "api_client/src/model/list_sso_required_roles_response.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/open_graph_workspace.h"
#include "api_client/src/model/public_workspace.h"
#include "api_client/src/model/public_workspace_response.h"
#include "api_client/src/model/recent_workspaces.h"
#include "api_client/src/model/recent_workspaces_response.h"
#include "api_client/src/model/remove_workspace_user_dto.h"
#include "api_client/src/model/set_workspace_owner_dto.h"
#include "api_client/src/model/sso_list_pagination.h"
#include "api_client/src/model/sso_provider_response.h"
#include "api_client/src/model/sso_required_roles_response.h"
#include "api_client/src/model/suggested_workspaces_response.h"
#include "api_client/src/model/update_sso_provider.h"
#include "api_client/src/model/update_sso_required_roles.h"
#include "api_client/src/model/upsert_workspace_dto.h"
#include "api_client/src/model/workspace.h"
#include "api_client/src/model/workspace_auth_info.h"
#include "api_client/src/model/workspace_membership_model.h"
#include "api_client/src/model/workspace_phone.h"
#include "api_client/src/model/workspace_phone_v5.h"
#include "api_client/src/model/workspace_response.h"
#include "api_client/src/model/workspace_role.h"
#include "api_client/src/model/workspace_search_parameters.h"
#include "api_client/src/model/workspace_type.h"
#include "api_client/src/model/workspace_user.h"
#include "api_client/src/model/workspace_v2.h"
#include "api_client/src/model/workspace_v5.h"
#include "api_client/src/model/workspaces_filters_v5.h"
#include "api_client/wire/value_semantics.h"

#include <concepts>
#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

// ---- documents, each in the order its record writes it

#define WM_PHONE                                                                                   \
    R"({"_id":"p-1","destination_workspace_id":"ws-2","number":"+15550100",)"                      \
    R"("parent_phone":"+15550199","type":"voicemail","label":"Front desk",)"                       \
    R"("message_url":"https://media.example/p1.ogg","phone_sid":"PN-1"})"
#define WM_COLLABORATOR                                                                            \
    R"({"user_guid":"u-2","image_url":"https://img.example/u2.png","first_name":"Ben",)"           \
    R"("last_name":"Ng","permission":"member","joined":"2024-01-02T08:00:00.000Z",)"               \
    R"("first_accessed_at":"2024-01-02T08:05:00.000Z","last_viewed_at":null,"status":"active"})"
#define WM_SETTINGS                                                                                \
    R"({"add-members-workspace":{"value":true,"reason":"user_permission"},)"                       \
    R"("can-leave-workspace":{"value":false,"reason":"pricing_plan"}})"
// The older shape up to "creator_last_name", shared by the documents below.
#define WM_WORKSPACE_HEAD                                                                          \
    R"({"workspace_guid":"ws-1","vanity_name":"acme","workspace_name":"Acme",)"                    \
    R"("workspace_description":"Dental offices","image_url":"https://img.example/ws1.png",)"       \
    R"("owner_guid":"u-1","type_cd":"standard","created_by":"u-1","created_ts":1704182400000,)"    \
    R"("last_updated_ts":1709287200000.5,"creator_first_name":"Ana","creator_last_name":"Lopez",)"
#define WM_WORKSPACE                                                                               \
    WM_WORKSPACE_HEAD                                                                              \
    R"("role_cd":"owner","channels":[],"availableChannelCount":3,)"                                \
    R"("collaborators":[)" WM_COLLABORATOR R"(],"settings":)" WM_SETTINGS                          \
    R"(,"phones":[)" WM_PHONE R"(],"background_color":"#1A2B3C",)"                                 \
    R"("watermark_image_url":"https://img.example/wm.png","conversation_default":true,)"           \
    R"("invitation_mode":"admin-only","sso_email_domain":"acme.example","scim_provider":"okta",)"  \
    R"("scim_connection_name":"Acme SCIM","is_retention_enabled":true,)"                           \
    R"("retention_days_async_meeting":7.5,"retention_days":30,)"                                   \
    R"("who_can_change_conversation_retention":["admin","owner"],)"                                \
    R"("who_can_mark_messages_as_preserved":[]})"
// Only what the older shape requires.
#define WM_WORKSPACE_REQUIRED                                                                       \
    R"("workspace_guid":"ws-1","workspace_name":"Acme","owner_guid":"u-1","created_by":"u-1",)"     \
    R"("created_ts":1,"last_updated_ts":2,"creator_first_name":"Ana","creator_last_name":"Lopez",)" \
    R"("role_cd":"owner","availableChannelCount":0,"conversation_default":false)"
// ...and as it is written back: empty collections, nulls, no optional keys.
#define WM_WORKSPACE_REQUIRED_WRITTEN                                                              \
    R"({"workspace_guid":"ws-1","workspace_name":"Acme","owner_guid":"u-1",)"                      \
    R"("created_by":"u-1","created_ts":1,"last_updated_ts":2,"creator_first_name":"Ana",)"         \
    R"("creator_last_name":"Lopez","role_cd":"owner","channels":[],)"                              \
    R"("availableChannelCount":0,"collaborators":[],"settings":{},"phones":[],)"                   \
    R"("background_color":null,"watermark_image_url":null,"conversation_default":false,)"          \
    R"("invitation_mode":null,"sso_email_domain":null,"scim_provider":null,)"                      \
    R"("scim_connection_name":null})"
#define WM_USER                                                                                    \
    R"({"user_id":"u-1","role":"owner","status_changed_at":"2024-05-01T08:30:00.000Z",)"           \
    R"("status":"active"})"
#define WM_WORKSPACE_V2                                                                            \
    R"({"_id":"ws-1","vanity_name":"acme","name":"Acme","description":"Dental offices",)"          \
    R"("image_url":"https://img.example/ws1.png","type":"personallink",)"                          \
    R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-02T09:00:00.250Z",)"     \
    R"("users":[)" WM_USER R"(],"settings":)" WM_SETTINGS R"(,"phones":[)" WM_PHONE                \
    R"(],"background_color":null,"watermark_image_url":null,"conversation_default":true,)"         \
    R"("invitation_mode":"any-member","sso_email_domain":null,"scim_provider":null,)"              \
    R"("scim_connection_name":null,"is_retention_enabled":false,"retention_days":30.0,)"           \
    R"("who_can_change_conversation_retention":["owner"],)"                                        \
    R"("who_can_mark_messages_as_preserved":["admin","guest"],)"                                   \
    R"("retention_days_async_meeting":14,"domain_referral_mode":"share-instructions",)"            \
    R"("domain_referral_message":"Ask Ana","domain_referral_title":"Join Acme",)"                  \
    R"("domains":["acme.example","acme.test"]})"
#define WM_PHONE_V5                                                                                \
    R"({"id":"p-1","number":"+15550100","type":"voicemail","label":"Front desk",)"                 \
    R"("destination_workspace_id":"ws-2","parent_phone":"+15550199",)"                             \
    R"("message_url":"https://media.example/p1.ogg","phone_sid":"PN-1"})"
#define WM_WORKSPACE_V5                                                                             \
    R"({"id":"ws-1","name":"Acme","vanity_name":"acme","description":"Dental offices",)"            \
    R"("image_url":"https://img.example/ws1.png","type":"standard",)"                               \
    R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-02T09:00:00.000Z",)"      \
    R"("owner_id":"u-1","creator_id":"u-0","phones":[)" WM_PHONE_V5                                 \
    R"(],"background_color":"#1A2B3C","watermark_image_url":"https://img.example/wm.png",)"         \
    R"("conversation_default":false,"invitation_mode":"anyone","sso_email_domain":"acme.example",)" \
    R"("scim_provider":"okta","scim_connection_name":"Acme SCIM","is_retention_enabled":true,)"     \
    R"("retention_days":90,"who_can_change_conversation_retention":["admin"],)"                     \
    R"("who_can_mark_messages_as_preserved":[],"retention_days_async_meeting":30.5,)"               \
    R"("domain_referral_mode":"do-not-inform","domain_referral_message":"Ask Ana",)"                \
    R"("domain_referral_title":"Join Acme","domains":["acme.example"]})"
#define WM_V5_REQUIRED                                                                             \
    R"("id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00.000Z",)"                        \
    R"("last_updated_at":"2024-05-02T09:00:00.000Z")"
#define WM_OPEN_GRAPH                                                                              \
    R"({"url":"https://ondrel.example/w/acme","title":"Acme","description":"Dental offices",)"     \
    R"("author":"Ana Lopez","locale":"en_US","type":"website","sitename":"Ondrel",)"               \
    R"("audio_url":"https://media.example/a.ogg","audio_type":"audio/ogg",)"                       \
    R"("image_url":"https://img.example/og.png","image_type":"image/png","image_width":1200,)"     \
    R"("image_height":630.0})"
#define WM_RECENT_USER                                                                             \
    R"({"user_id":"u-2","last_updated_ts":1714552200000,"status":"active",)"                       \
    R"("status_changed_ts":1714552200000.5})"
#define WM_RECENT                                                                                  \
    R"({"workspace_id":"ws-1","workspace_name":"Acme","last_updated_ts":1714552200000,)"           \
    R"("deleted_at_ts":1714552300000.5,"users":[)" WM_RECENT_USER R"(]})"
#define WM_PAGING R"({"skip":0,"limit":100,"direction":"newer"})"
#define WM_PROVIDER                                                                                \
    R"({"id":"sp-1","email_domain":"acme.example","provider_id":"magiclink",)"                     \
    R"("keycloak_idp_alias":"acme-okta"})"
#define WM_JOINABLE                                                                                \
    R"({"id":"ws-1","name":"Acme","domains":["acme.example"],)"                                    \
    R"("watermark_url":"https://img.example/wm.png","background_color":"#1A2B3C",)"                \
    R"("image_url":"https://img.example/ws1.png","users":12,"channels":4,)"                        \
    R"("domain_referral_mode":"automatic","domain_referral_message":"Welcome"})"
#define WM_CREATABLE                                                                               \
    R"({"domain":"acme.example","numberOfUsers":12,"existingWorkspaces":["ws-1","ws-2"]})"

namespace {

// The failure of reading `record` when a JSON null stands under a key that may be absent but
// never null.
QString nullRefusedIn(const char* record, const char* type)
{
    return readLayers({record, type}, u"null is not a value"_qs);
}

} // namespace

TEST(WorkspaceModels, EveryShapeReadsAndWritesBackInItsOwnKeyOrder)
{
    const ReadWriteCase trips[] = {
        {"older workspace, every field", &roundTrip<Workspace>, WM_WORKSPACE},
        {"older workspace, members in another order", &roundTrip<Workspace>,
         R"({"who_can_mark_messages_as_preserved":[],"retention_days":30,)"
         R"("who_can_change_conversation_retention":["admin","owner"],"phones":[)" WM_PHONE
         R"(],"retention_days_async_meeting":7.5,"is_retention_enabled":true,)"
         R"("scim_connection_name":"Acme SCIM","scim_provider":"okta",)"
         R"("sso_email_domain":"acme.example","invitation_mode":"admin-only",)"
         R"("conversation_default":true,"watermark_image_url":"https://img.example/wm.png",)"
         R"("background_color":"#1A2B3C","settings":)" WM_SETTINGS
         R"(,"collaborators":[)" WM_COLLABORATOR
         R"(],"availableChannelCount":3,"channels":[],"role_cd":"owner",)"
         R"("creator_last_name":"Lopez","creator_first_name":"Ana",)"
         R"("last_updated_ts":1709287200000.5,"created_ts":1704182400000,"created_by":"u-1",)"
         R"("type_cd":"standard","owner_guid":"u-1","image_url":"https://img.example/ws1.png",)"
         R"("workspace_description":"Dental offices","workspace_name":"Acme",)"
         R"("vanity_name":"acme","workspace_guid":"ws-1"})",
         WM_WORKSPACE},
        {"workspace after a logo upload", &roundTrip<WorkspaceV2>, WM_WORKSPACE_V2},
        {"workspace of the listing", &roundTrip<WorkspaceV5>, WM_WORKSPACE_V5},
        {"phone, older shape", &roundTrip<WorkspacePhone>, WM_PHONE},
        {"phone of the listing", &roundTrip<WorkspacePhoneV5>, WM_PHONE_V5},
        {"member", &roundTrip<WorkspaceUser>, WM_USER},
        {"a person's role in a workspace", &roundTrip<WorkspaceRole>,
         R"({"workspace_id":"ws-1","role":"guest","joined_at":"2024-05-01T08:30:00.000Z",)"
         R"("sort_order":2.5})"},
        {"membership", &roundTrip<WorkspaceMembershipModel>,
         R"({"id":"wm-1","user_id":"u-1","workspace_id":"ws-1","role":"admin",)"
         R"("status":"removed_from_workspace","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("status_changed_at":"2024-05-01T08:29:00.000Z"})"},
        {"recently changed workspace", &roundTrip<RecentWorkspaces>, WM_RECENT},
        {"recent changes", &roundTrip<RecentWorkspacesResponse>,
         R"({"user_workspace_ids":["ws-1","ws-3"],"recent_workspace_changes":[)" WM_RECENT "]}"},
        {"Open Graph page", &roundTrip<OpenGraphWorkspace>, WM_OPEN_GRAPH},
        {"Open Graph envelope", &roundTrip<WorkspaceResponse>,
         R"({"success":true,"data":)" WM_OPEN_GRAPH "}"},
        {"public card", &roundTrip<PublicWorkspace>,
         R"({"_id":"ws-1","name":"Acme","description":"Dental offices","owner_id":"u-1",)"
         R"("image_urL":"https://img.example/ws1.png"})"},
        {"public cards", &roundTrip<PublicWorkspaceResponse>,
         R"({"workspaces":[{"_id":"ws-2","name":"Beta","description":"","owner_id":"u-2",)"
         R"("image_urL":null},{"_id":"ws-1","name":"Acme","description":"Dental offices",)"
         R"("owner_id":"u-1","image_urL":"https://img.example/ws1.png"}]})"},
        {"public lookup", &roundTrip<WorkspaceSearchParameters>,
         R"({"workspace_ids":["ws-2","ws-1"]})"},
        {"listing page", &roundTrip<GetWorkspacesResponseV5>,
         R"({"results":[)" WM_WORKSPACE_V5 R"(],"next_cursor":"c-2","has_more":true,"total":41,)"
         R"("filters":{"direction":"older","limit":20,"date":"2024-05-01",)"
         R"("starting_after":"c-1","ending_before":"c-9","roles":["owner","admin"],)"
         R"("types":["standard","webcontact"]}})"},
        {"new workspace", &roundTrip<CreateWorkspace>,
         R"({"name":"Acme","description":"Dental offices","type":"standard",)"
         R"("vanity_name":"acme"})"},
        {"workspace update, every key", &roundTrip<UpsertWorkspaceDto>,
         R"({"workspace_guid":"ws-1","name":"Acme","description":"Dental offices",)"
         R"("vanity_name":"acme","invitation_mode":"admin-only",)"
         R"("who_can_change_conversation_retention":["owner"],)"
         R"("who_can_mark_messages_as_preserved":["admin","owner"],)"
         R"("domain_referral_mode":"request","domain_referral_message":"Ask Ana",)"
         R"("domain_referral_title":"Join Acme"})"},
        {"member removal", &roundTrip<RemoveWorkspaceUserDto>,
         R"({"workspace_guid":"ws-1","user_guid":"u-2"})"},
        {"new owner", &roundTrip<SetWorkspaceOwnerDto>,
         R"({"workspace_guid":"ws-1","user_guid":"u-2"})"},
        {"new single sign-on provider", &roundTrip<CreateSsoProvider>,
         R"({"email_domain":"acme.example","provider_id":"oidc","keycloak_idp_alias":"acme-okta"})"},
        {"changed single sign-on provider", &roundTrip<UpdateSsoProvider>,
         R"({"email_domain":"acme.example","provider_id":"oidc","keycloak_idp_alias":"acme-okta"})"},
        {"single sign-on provider", &roundTrip<SsoProviderResponse>, WM_PROVIDER},
        {"single sign-on paging", &roundTrip<SsoListPagination>, WM_PAGING},
        {"single sign-on providers", &roundTrip<ListSsoProvidersResponse>,
         R"({"total_results":1,"pagination":)" WM_PAGING R"(,"results":[)" WM_PROVIDER "]}"},
        {"required roles, listed", &roundTrip<ListSsoRequiredRolesResponse>,
         R"({"total_results":2,"pagination":)" WM_PAGING R"(,"results":["admin","owner"]})"},
        {"required roles, answered", &roundTrip<SsoRequiredRolesResponse>,
         R"({"results":["admin","guest"]})"},
        {"required role added", &roundTrip<AddSsoRequiredRole>, R"({"role":"member"})"},
        {"required roles replaced", &roundTrip<UpdateSsoRequiredRoles>,
         R"({"roles":["owner","admin"]})"},
        {"sign-in info", &roundTrip<WorkspaceAuthInfo>,
         R"({"provider_id":"oidc","keycloak_idp_alias":"acme-okta","name":"Acme",)"
         R"("workspace_id":"ws-1"})"},
        {"domain to create a workspace for", &roundTrip<CreatableWorkspace>, WM_CREATABLE},
        {"suggestions", &roundTrip<SuggestedWorkspacesResponse>,
         R"({"joinableWorkspaces":[)" WM_JOINABLE R"(],"creatableWorkspaces":[)" WM_CREATABLE "]}"},
    };
    expectRoundTrips(trips);
}

TEST(WorkspaceModels, EachPresenceKindReadsAndWritesAsDeclared)
{
    const ReadWriteCase trips[] = {
        // Required collections: absent reads empty and is written [] or {}; "may be null" fields
        // are written as null; optional fields not at all.
        {"older workspace, only its required members", &roundTrip<Workspace>,
         "{" WM_WORKSPACE_REQUIRED "}", WM_WORKSPACE_REQUIRED_WRITTEN},
        {"older workspace, optional members null", &roundTrip<Workspace>,
         "{" WM_WORKSPACE_REQUIRED R"(,"vanity_name":null,"is_retention_enabled":null,)"
         R"("who_can_change_conversation_retention":null,"retention_days":null})",
         WM_WORKSPACE_REQUIRED_WRITTEN},
        {"V2 workspace without its collections", &roundTrip<WorkspaceV2>,
         R"({"_id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","conversation_default":true,)"
         R"("domain_referral_mode":"automatic"})",
         R"({"_id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00.000Z","users":[],"settings":{},"phones":[],)"
         R"("background_color":null,"watermark_image_url":null,"conversation_default":true,)"
         R"("invitation_mode":null,"sso_email_domain":null,"scim_provider":null,)"
         R"("scim_connection_name":null,"domain_referral_mode":"automatic","domains":[]})"},
        {"V5 workspace, required members only: nothing else written", &roundTrip<WorkspaceV5>,
         "{" WM_V5_REQUIRED "}"},
        {"V5 workspace, nullable members null", &roundTrip<WorkspaceV5>,
         "{" WM_V5_REQUIRED
         R"(,"phones":null,"domain_referral_message":null,"background_color":null})",
         "{" WM_V5_REQUIRED "}"},
        {"recent change, no deletion, no users", &roundTrip<RecentWorkspaces>,
         R"({"workspace_id":"ws-1","workspace_name":"Acme","last_updated_ts":1})",
         R"({"workspace_id":"ws-1","workspace_name":"Acme","last_updated_ts":1,"users":[]})"},
        {"recent changes of nothing", &roundTrip<RecentWorkspacesResponse>, "{}",
         R"({"user_workspace_ids":[],"recent_workspace_changes":[]})"},
        {"membership whose status time is null", &roundTrip<WorkspaceMembershipModel>,
         R"({"id":"wm-1","user_id":"u-1","workspace_id":"ws-1","role":"owner",)"
         R"("status":"active","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("status_changed_at":null})",
         R"({"id":"wm-1","user_id":"u-1","workspace_id":"ws-1","role":"owner",)"
         R"("status":"active","last_updated_at":"2024-05-01T08:30:00.000Z"})"},
        {"role whose join time is null", &roundTrip<WorkspaceRole>,
         R"({"workspace_id":"ws-1","role":"member","joined_at":null})",
         R"({"workspace_id":"ws-1","role":"member"})"},
        {"phone without id", &roundTrip<WorkspacePhone>,
         R"({"id":"p-9","number":"+15550100","type":"voicemail","label":"Desk"})",
         R"({"number":"+15550100","type":"voicemail","label":"Desk"})"},
        {"public card without image", &roundTrip<PublicWorkspace>,
         R"({"_id":"ws-1","name":"Acme","description":"","owner_id":"u-1"})",
         R"({"_id":"ws-1","name":"Acme","description":"","owner_id":"u-1","image_urL":null})"},
        {"no public cards", &roundTrip<PublicWorkspaceResponse>, "{}", R"({"workspaces":[]})"},
        {"nothing looked up", &roundTrip<WorkspaceSearchParameters>, "{}",
         R"({"workspace_ids":[]})"},
        {"Open Graph page with url and title only", &roundTrip<OpenGraphWorkspace>,
         R"({"title":"Acme","url":"https://ondrel.example/w/acme"})",
         R"({"url":"https://ondrel.example/w/acme","title":"Acme"})"},
        {"new workspace with a name and a kind", &roundTrip<CreateWorkspace>,
         R"({"type":"webcontact","name":"Acme"})",
         R"({"name":"Acme","description":null,"type":"webcontact","vanity_name":null})"},
        {"workspace update with its id only", &roundTrip<UpsertWorkspaceDto>,
         R"({"workspace_guid":"ws-1","description":null,"owner_guid":"u-9"})",
         R"({"workspace_guid":"ws-1"})"},
        {"provider answer, nulls and absent alias", &roundTrip<SsoProviderResponse>,
         R"({"id":"sp-1","email_domain":"acme.example","provider_id":null})",
         R"({"id":"sp-1","email_domain":"acme.example"})"},
        {"providers without results", &roundTrip<ListSsoProvidersResponse>,
         R"({"total_results":0,"pagination":{"skip":0,"limit":100}})",
         R"({"total_results":0,"pagination":{"skip":0,"limit":100},"results":[]})"},
        {"sign-in info, alias null", &roundTrip<WorkspaceAuthInfo>,
         R"({"workspace_id":"ws-1","keycloak_idp_alias":null,"name":"Acme",)"
         R"("provider_id":"magiclink"})",
         R"({"provider_id":"magiclink","name":"Acme","workspace_id":"ws-1"})"},
        {"no suggestions", &roundTrip<SuggestedWorkspacesResponse>, "{}",
         R"({"joinableWorkspaces":[],"creatableWorkspaces":[]})"},
        {"domain without existing workspaces", &roundTrip<CreatableWorkspace>,
         R"({"domain":"acme.example","numberOfUsers":3})",
         R"({"domain":"acme.example","numberOfUsers":3,"existingWorkspaces":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"older workspace without its id", &readError<Workspace>, R"({"workspace_name":"Acme"})",
         missingIn("Workspace", "workspaceGuid")},
        {"older workspace without id and owner", &readError<Workspace>,
         R"({"workspace_name":"Acme","created_by":"u-1"})",
         missingIn("Workspace", "workspaceGuid")},
        {"older workspace whose id is null", &readError<Workspace>,
         "{" WM_WORKSPACE_REQUIRED R"(,"workspace_guid":null})",
         missingIn("Workspace", "workspaceGuid")},
        {"older workspace without conversation default", &readError<Workspace>,
         R"({"workspace_guid":"ws-1","workspace_name":"Acme","owner_guid":"u-1",)"
         R"("created_by":"u-1","created_ts":1,"last_updated_ts":2,"creator_first_name":"Ana",)"
         R"("creator_last_name":"Lopez","role_cd":"owner","availableChannelCount":0})",
         missingIn("Workspace", "conversationDefault")},
        {"older workspace with a text time", &readError<Workspace>,
         "{" WM_WORKSPACE_REQUIRED R"(,"created_ts":"yesterday"})",
         readLayers({"Workspace", "num"}, u"expected a number but got a string"_qs)},
        {"V2 workspace without referral mode", &readError<WorkspaceV2>,
         R"({"_id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","conversation_default":true})",
         missingIn("WorkspaceV2", "domainReferralMode")},
        {"V2 workspace without conversation default", &readError<WorkspaceV2>,
         R"({"_id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","domain_referral_mode":"request"})",
         missingIn("WorkspaceV2", "conversationDefault")},
        {"V5 workspace without creation time", &readError<WorkspaceV5>,
         R"({"id":"ws-1","name":"Acme","last_updated_at":"2024-05-02T09:00:00Z"})",
         missingIn("WorkspaceV5", "createdAt")},
        {"V5 workspace with a null referral mode", &readError<WorkspaceV5>,
         "{" WM_V5_REQUIRED R"(,"domain_referral_mode":null})",
         nullRefusedIn("WorkspaceV5", "DomainReferralMode")},
        {"V5 phone without label", &readError<WorkspacePhoneV5>,
         R"({"id":"p-1","number":"+15550100","type":"voicemail"})",
         missingIn("WorkspacePhoneV5", "label")},
        {"phone without label", &readError<WorkspacePhone>,
         R"({"number":"+15550100","type":"voicemail"})", missingIn("WorkspacePhone", "label")},
        {"member without status time", &readError<WorkspaceUser>,
         R"({"user_id":"u-1","role":"owner","status":"active"})",
         missingIn("WorkspaceUser", "statusChangedAt")},
        {"role without workspace", &readError<WorkspaceRole>, R"({"role":"owner"})",
         missingIn("WorkspaceRole", "workspaceId")},
        {"membership without change time", &readError<WorkspaceMembershipModel>,
         R"({"id":"wm-1","user_id":"u-1","workspace_id":"ws-1","role":"owner","status":"active"})",
         missingIn("WorkspaceMembershipModel", "lastUpdatedAt")},
        {"recent change whose deletion time is null", &readError<RecentWorkspaces>,
         R"({"workspace_id":"ws-1","workspace_name":"Acme","last_updated_ts":1,)"
         R"("deleted_at_ts":null})",
         nullRefusedIn("RecentWorkspaces", "num")},
        {"recent change without its time", &readError<RecentWorkspaces>,
         R"({"workspace_id":"ws-1","workspace_name":"Acme"})",
         missingIn("RecentWorkspaces", "lastUpdatedTs")},
        {"Open Graph page whose image width is null", &readError<OpenGraphWorkspace>,
         R"({"url":"u","title":"t","image_width":null})",
         nullRefusedIn("OpenGraphWorkspace", "num")},
        {"Open Graph page whose author is null", &readError<OpenGraphWorkspace>,
         R"({"url":"u","title":"t","author":null})", nullRefusedIn("OpenGraphWorkspace", "String")},
        {"Open Graph page without title", &readError<OpenGraphWorkspace>, R"({"url":"u"})",
         missingIn("OpenGraphWorkspace", "title")},
        {"public card without description", &readError<PublicWorkspace>,
         R"({"_id":"ws-1","name":"Acme","owner_id":"u-1"})",
         missingIn("PublicWorkspace", "description")},
        {"public lookup whose ids hold a null", &readError<WorkspaceSearchParameters>,
         R"({"workspace_ids":["ws-1",null]})",
         readLayers({"WorkspaceSearchParameters", "List<String>"},
                    u"null item in a list whose items may not be null"_qs)},
        {"new workspace without its kind", &readError<CreateWorkspace>, R"({"name":"Acme"})",
         missingIn("CreateWorkspace", "type")},
        {"workspace update with a null name", &readError<UpsertWorkspaceDto>,
         R"({"workspace_guid":"ws-1","name":null})", nullRefusedIn("UpsertWorkspaceDto", "String")},
        {"workspace update without its id", &readError<UpsertWorkspaceDto>, R"({"name":"Acme"})",
         missingIn("UpsertWorkspaceDto", "workspaceGuid")},
        {"member removal without the user", &readError<RemoveWorkspaceUserDto>,
         R"({"workspace_guid":"ws-1"})", missingIn("RemoveWorkspaceUserDto", "userGuid")},
        {"new owner without the workspace", &readError<SetWorkspaceOwnerDto>,
         R"({"user_guid":"u-2"})", missingIn("SetWorkspaceOwnerDto", "workspaceGuid")},
        {"new provider with a null provider id", &readError<CreateSsoProvider>,
         R"({"email_domain":"acme.example","provider_id":null})",
         nullRefusedIn("CreateSsoProvider", "String")},
        {"new provider without its domain", &readError<CreateSsoProvider>,
         R"({"provider_id":"oidc"})", missingIn("CreateSsoProvider", "emailDomain")},
        {"changed provider with a null alias", &readError<UpdateSsoProvider>,
         R"({"keycloak_idp_alias":null})", nullRefusedIn("UpdateSsoProvider", "String")},
        {"provider without id", &readError<SsoProviderResponse>,
         R"({"email_domain":"acme.example"})", missingIn("SsoProviderResponse", "id")},
        {"paging without its limit", &readError<SsoListPagination>, R"({"skip":0})",
         missingIn("SsoListPagination", "limit")},
        {"required role without the role", &readError<AddSsoRequiredRole>, "{}",
         missingIn("AddSsoRequiredRole", "role")},
        {"sign-in info without workspace", &readError<WorkspaceAuthInfo>,
         R"({"provider_id":"oidc","name":"Acme"})", missingIn("WorkspaceAuthInfo", "workspaceId")},
        {"domain without its number of users", &readError<CreatableWorkspace>,
         R"({"domain":"acme.example"})", missingIn("CreatableWorkspace", "numberOfUsers")},
        {"suggestion that cannot be read", &readError<SuggestedWorkspacesResponse>,
         R"({"creatableWorkspaces":[{"domain":"acme.example"}]})",
         readLayers({"SuggestedWorkspacesResponse", "List<CreatableWorkspace>"},
                    missingIn("CreatableWorkspace", "numberOfUsers"))},
    };
    expectRefusals(refusals);
}

TEST(WorkspaceModels, ANestedFailureIsReportedBeforeAMissingField)
{
    const QString noDirection = nullFieldError("WorkspacesFiltersV5", "direction");
    const RefusedRead refusals[] = {
        // The workspace lacks its id too; the phone without label is what is reported.
        {"older workspace whose phone has no label", &readError<Workspace>,
         R"({"workspace_name":"Acme","phones":[{"number":"+15550100","type":"voicemail"}]})",
         readLayers({"Workspace", "List<WorkspacePhone>"}, missingIn("WorkspacePhone", "label"))},
        {"V5 workspace whose phone has no label", &readError<WorkspaceV5>,
         R"({"name":"Acme","phones":[{"id":"p-1","number":"+1","type":"voicemail"}]})",
         readLayers({"WorkspaceV5", "List<WorkspacePhoneV5>"},
                    missingIn("WorkspacePhoneV5", "label"))},
        {"listing page without filters", &readError<GetWorkspacesResponseV5>,
         R"({"results":[],"has_more":false})",
         readLayers({"GetWorkspacesResponseV5"},
                    nestedThrew("GetWorkspacesResponseV5", "filters", noDirection))},
        {"listing page without filters and without has_more", &readError<GetWorkspacesResponseV5>,
         R"({"results":[]})",
         readLayers({"GetWorkspacesResponseV5"},
                    nestedThrew("GetWorkspacesResponseV5", "filters", noDirection))},
        {"listing page whose filters lack the limit", &readError<GetWorkspacesResponseV5>,
         R"({"has_more":false,"filters":{"direction":"newer"}})",
         readLayers({"GetWorkspacesResponseV5", "WorkspacesFiltersV5"},
                    nullFieldError("WorkspacesFiltersV5", "limit"))},
        {"Open Graph envelope without data or success", &readError<WorkspaceResponse>, "{}",
         readLayers({"WorkspaceResponse"},
                    nestedThrew("WorkspaceResponse", "data",
                                nullFieldError("OpenGraphWorkspace", "url")))},
        {"Open Graph envelope without success", &readError<WorkspaceResponse>,
         R"({"data":{"url":"u","title":"t"}})", missingIn("WorkspaceResponse", "success")},
        {"required roles listed without paging or total", &readError<ListSsoRequiredRolesResponse>,
         R"({"results":["admin"]})",
         readLayers({"ListSsoRequiredRolesResponse"},
                    nestedThrew("ListSsoRequiredRolesResponse", "pagination",
                                nullFieldError("SsoListPagination", "skip")))},
        {"providers listed with paging but no total", &readError<ListSsoProvidersResponse>,
         R"({"pagination":{"skip":0,"limit":100}})",
         missingIn("ListSsoProvidersResponse", "totalResults")},
    };
    expectRefusals(refusals);
}

TEST(WorkspaceModels, EnumerationsReadWireTextThenMemberNameElseTheFallback)
{
    const EnumValueRead reads[] = {
        {&enumValueRead<WorkspaceType>, R"("standard")", "standard"},
        {&enumValueRead<WorkspaceType>, R"("personallink")", "personallink"},
        {&enumValueRead<WorkspaceType>, R"("Standard")", "unknownDefaultOpenApi"},
        {&enumValueRead<WorkspaceType>, "2", "unknownDefaultOpenApi"},
        {&enumValueRead<WorkspaceType>, "true", "unknownDefaultOpenApi"},
        {&enumValueRead<WorkspaceType>, R"("unknown_default_open_api")", "unknownDefaultOpenApi"},
        {&enumValueRead<WorkspaceType>, R"("unknownDefaultOpenApi")", "unknownDefaultOpenApi"},
        {&enumValueRead<DomainReferralMode>, R"("share-instructions")", "shareInstructions"},
        {&enumValueRead<DomainReferralMode>, R"("shareInstructions")", "shareInstructions"},
        {&enumValueRead<DomainReferralMode>, R"("do-not-inform")", "doNotInform"},
        {&enumValueRead<DomainReferralMode>, R"("doNotInform")", "doNotInform"},
        {&enumValueRead<DomainReferralMode>, R"("Share-Instructions")", "unknownDefaultOpenApi"},
        {&enumValueRead<DomainReferralMode>, "3", "unknownDefaultOpenApi"},
        {&enumValueRead<SsoListPaginationDirectionEnum>, R"("newer")", "newer"},
        {&enumValueRead<SsoListPaginationDirectionEnum>, R"("older")", "older"},
        {&enumValueRead<SsoListPaginationDirectionEnum>, R"("Newer")", "unknownDefaultOpenApi"},
        {&enumValueRead<SsoListPaginationDirectionEnum>, "1", "unknownDefaultOpenApi"},
        {&enumValueRead<Direction>, R"("sideways")", "unknownDefaultOpenApi"},
    };
    expectEnumValueReads(reads);

    // What was not known is written back as the fallback's text, never as what was read.
    const ReadWriteCase trips[] = {
        {"V2 workspace of an unknown kind and mode", &roundTrip<WorkspaceV2>,
         R"({"_id":"ws-1","name":"Acme","type":"Standard","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","conversation_default":true,)"
         R"("invitation_mode":"everyone","domain_referral_mode":3})",
         R"({"_id":"ws-1","name":"Acme","type":"unknown_default_open_api",)"
         R"("created_at":"2024-05-01T08:30:00.000Z","last_updated_at":"2024-05-01T08:30:00.000Z",)"
         R"("users":[],"settings":{},"phones":[],"background_color":null,)"
         R"("watermark_image_url":null,"conversation_default":true,)"
         R"("invitation_mode":"unknown_default_open_api","sso_email_domain":null,)"
         R"("scim_provider":null,"scim_connection_name":null,)"
         R"("domain_referral_mode":"unknown_default_open_api","domains":[]})"},
        {"filters of an unknown direction, role and kind", &roundTrip<WorkspacesFiltersV5>,
         R"({"direction":"sideways","limit":20,"roles":["owner","boss"],)"
         R"("types":["webcontact","team"]})",
         R"({"direction":"unknown_default_open_api","limit":20,)"
         R"("roles":["owner","unknown_default_open_api"],)"
         R"("types":["webcontact","unknown_default_open_api"]})"},
        {"paging of an unknown direction", &roundTrip<SsoListPagination>,
         R"({"skip":0,"limit":100,"direction":"sideways"})",
         R"({"skip":0,"limit":100,"direction":"unknown_default_open_api"})"},
        {"phone of an unknown kind", &roundTrip<WorkspacePhone>,
         R"({"number":"+1","type":"landline","label":"Desk"})",
         R"({"number":"+1","type":"unknown_default_open_api","label":"Desk"})"},
        {"required roles, one unknown", &roundTrip<SsoRequiredRolesResponse>,
         R"({"results":["admin","ADMIN"]})", R"({"results":["admin","unknown_default_open_api"]})"},
    };
    expectRoundTrips(trips);

    EXPECT_EQ(wire::wireTextOf(DomainReferralMode::doNotInform), u"do-not-inform"_qs);
    EXPECT_EQ(wire::wireTextOf(DomainReferralMode::unknownDefaultOpenApi),
              u"unknown_default_open_api"_qs);
    EXPECT_EQ(wire::valueOf<DomainReferralMode>(u"shareInstructions"),
              DomainReferralMode::shareInstructions);
    EXPECT_EQ(wire::valueOf<DomainReferralMode>(u"share-instructions"),
              DomainReferralMode::unknownDefaultOpenApi);
    EXPECT_EQ(wire::enumSchemaOf<WorkspaceType>().count(), 4);
    EXPECT_EQ(wire::enumSchemaOf<DomainReferralMode>().count(), 5);
    EXPECT_EQ(wire::enumSchemaOf<SsoListPaginationDirectionEnum>().count(), 3);
}

TEST(WorkspaceModels, NumbersTimesAndOptionalListsKeepWhatWasRead)
{
    const ReadWriteCase trips[] = {
        {"a page size of 20", &roundTrip<GetWorkspacesResponseV5>,
         R"({"results":[],"has_more":false,"filters":{"direction":"newer","limit":20}})"},
        {"a page size of 20.0", &roundTrip<GetWorkspacesResponseV5>,
         R"({"results":[],"has_more":false,"filters":{"direction":"newer","limit":20.0}})"},
        {"null cursor and total", &roundTrip<GetWorkspacesResponseV5>,
         R"({"results":[],"next_cursor":null,"has_more":true,"total":null,)"
         R"("filters":{"direction":"older","limit":50}})",
         R"({"results":[],"has_more":true,"filters":{"direction":"older","limit":50}})"},
        {"counts and times, integer and real", &roundTrip<CreatableWorkspace>,
         R"({"domain":"acme.example","numberOfUsers":12.0,"existingWorkspaces":[]})"},
        {"a member's status time with an offset, held in UTC", &roundTrip<WorkspaceUser>,
         R"({"user_id":"u-1","role":"member","status_changed_at":"2024-05-01T10:30:00+02:00",)"
         R"("status":"user_left"})",
         R"({"user_id":"u-1","role":"member","status_changed_at":"2024-05-01T08:30:00.000Z",)"
         R"("status":"user_left"})"},
        {"a listing workspace's times with offsets", &roundTrip<WorkspaceV5>,
         R"({"id":"ws-1","name":"Acme","created_at":"2024-05-01T03:30:00-05:00",)"
         R"("last_updated_at":"2024-05-02T09:00:00.250+00:00"})",
         R"({"id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00.000Z",)"
         R"("last_updated_at":"2024-05-02T09:00:00.250Z"})"},
        {"a role list set empty is written empty", &roundTrip<UpsertWorkspaceDto>,
         R"({"workspace_guid":"ws-1","who_can_mark_messages_as_preserved":[]})"},
    };
    expectRoundTrips(trips);

    auto date = wire::fromJson<WorkspaceV5>(
        json(R"({"id":"ws-1","name":"Acme","created_at":"2024-05-01T03:30:00-05:00",)"
             R"("last_updated_at":"2024-05-02T09:00:00Z"})"));
    ASSERT_TRUE(date.has_value());
    EXPECT_TRUE(date->createdAt().isUtc());
    EXPECT_EQ(date->createdAt(), *DateTime::utc(2024, 5, 1, 8, 30));

    // Built: a role list never set stays absent; touched, it is present and written as [].
    auto onlyId =
        UpsertWorkspaceDto::make([](UpsertWorkspaceDtoBuilder& b) { b.workspaceGuid("ws-1"); });
    ASSERT_TRUE(onlyId.has_value());
    EXPECT_FALSE(onlyId->whoCanMarkMessagesAsPreserved().has_value());
    EXPECT_EQ(wire::toJson(*onlyId)->dump(), R"({"workspace_guid":"ws-1"})");
    auto noRoles = UpsertWorkspaceDto::make([](UpsertWorkspaceDtoBuilder& b) {
        b.workspaceGuid("ws-1");
        b.whoCanMarkMessagesAsPreserved();
    });
    ASSERT_TRUE(noRoles.has_value());
    ASSERT_TRUE(noRoles->whoCanMarkMessagesAsPreserved().has_value());
    EXPECT_TRUE(noRoles->whoCanMarkMessagesAsPreserved()->isEmpty());
    EXPECT_EQ(wire::toJson(*noRoles)->dump(),
              R"({"workspace_guid":"ws-1","who_can_mark_messages_as_preserved":[]})");
    EXPECT_NE(*onlyId, *noRoles);

    auto read = wire::fromJson<UpsertWorkspaceDto>(json(R"({"workspace_guid":"ws-1"})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, *onlyId);
    auto v5 = wire::fromJson<WorkspaceV5>(json("{" WM_V5_REQUIRED "}"));
    ASSERT_TRUE(v5.has_value());
    EXPECT_FALSE(v5->phones().has_value());
    EXPECT_FALSE(v5->domains().has_value());
    EXPECT_FALSE(v5->domainReferralMode().has_value());
    EXPECT_FALSE(v5->conversationDefault().has_value());
}

TEST(WorkspaceModels, RecordsOfDifferentModelsOrValuesAreNeverEqual)
{
    // The removal and the hand-over carry the same body, but are two models.
    static_assert(!std::equality_comparable_with<RemoveWorkspaceUserDto, SetWorkspaceOwnerDto>);
    auto removal = RemoveWorkspaceUserDto::make(
        [](RemoveWorkspaceUserDtoBuilder& b) { b.workspaceGuid("ws-1").userGuid("u-2"); });
    auto handOver = SetWorkspaceOwnerDto::make(
        [](SetWorkspaceOwnerDtoBuilder& b) { b.workspaceGuid("ws-1").userGuid("u-2"); });
    ASSERT_TRUE(removal.has_value() && handOver.has_value());
    EXPECT_EQ(wire::toJson(*removal)->dump(), wire::toJson(*handOver)->dump());
    EXPECT_FALSE(wire::recordEquals(*removal->wireRef(), *handOver->wireRef()));

    // No vanity name is not the empty one: null against "".
    auto unnamed = CreateWorkspace::make(
        [](CreateWorkspaceBuilder& b) { b.nameValue("Acme").type(WorkspaceType::standard); });
    auto emptyName = CreateWorkspace::make([](CreateWorkspaceBuilder& b) {
        b.nameValue("Acme").type(WorkspaceType::standard).vanityName(QString());
    });
    ASSERT_TRUE(unnamed.has_value() && emptyName.has_value());
    EXPECT_NE(*unnamed, *emptyName);
    EXPECT_EQ(wire::toJson(*unnamed)->dump(),
              R"({"name":"Acme","description":null,"type":"standard","vanity_name":null})");
    EXPECT_EQ(wire::toJson(*emptyName)->dump(),
              R"({"name":"Acme","description":null,"type":"standard","vanity_name":""})");

    // Read twice from one document: equal, same hash; one list in another order: unequal.
    auto a = wire::fromJson<Workspace>(json(WM_WORKSPACE));
    auto b = wire::fromJson<Workspace>(json(WM_WORKSPACE));
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    auto reordered =
        a->toBuilder()
            .whoCanChangeConversationRetention(wire::List<Role>{Role::owner, Role::admin})
            .build();
    ASSERT_TRUE(reordered.has_value());
    EXPECT_NE(*a, *reordered);

    auto suggested = wire::fromJson<SuggestedWorkspacesResponse>(
        json(R"({"creatableWorkspaces":[{"domain":"a.example","numberOfUsers":1},)"
             R"({"domain":"b.example","numberOfUsers":2}]})"));
    auto swapped = wire::fromJson<SuggestedWorkspacesResponse>(
        json(R"({"creatableWorkspaces":[{"domain":"b.example","numberOfUsers":2},)"
             R"({"domain":"a.example","numberOfUsers":1}]})"));
    ASSERT_TRUE(suggested.has_value() && swapped.has_value());
    EXPECT_NE(*suggested, *swapped);
}

TEST(WorkspaceModels, KeysAreMatchedExactlyAsTheServiceSpellsThem)
{
    const ReadWriteCase trips[] = {
        {"public card: image under image_url is not its image", &roundTrip<PublicWorkspace>,
         R"({"_id":"ws-1","name":"Acme","description":"d","owner_id":"u-1",)"
         R"("image_url":"https://img.example/ws1.png"})",
         R"({"_id":"ws-1","name":"Acme","description":"d","owner_id":"u-1","image_urL":null})"},
        {"Open Graph page: camel-case keys are not its keys", &roundTrip<OpenGraphWorkspace>,
         R"({"url":"u","title":"t","imageUrl":"i","image_width":640})",
         R"({"url":"u","title":"t","image_width":640})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"conversation count in snake case", &readError<Workspace>,
         R"({"workspace_guid":"ws-1","workspace_name":"Acme","owner_guid":"u-1",)"
         R"("created_by":"u-1","created_ts":1,"last_updated_ts":2,"creator_first_name":"Ana",)"
         R"("creator_last_name":"Lopez","role_cd":"owner","available_channel_count":0,)"
         R"("conversation_default":false})",
         missingIn("Workspace", "availableChannelCount")},
        {"V2 workspace with its id under id", &readError<WorkspaceV2>,
         R"({"id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z","conversation_default":true,)"
         R"("domain_referral_mode":"request"})",
         missingIn("WorkspaceV2", "id")},
        {"V5 workspace with its id under _id", &readError<WorkspaceV5>,
         R"({"_id":"ws-1","name":"Acme","created_at":"2024-05-01T08:30:00Z",)"
         R"("last_updated_at":"2024-05-01T08:30:00Z"})",
         missingIn("WorkspaceV5", "id")},
        {"number of users in snake case", &readError<CreatableWorkspace>,
         R"({"domain":"acme.example","number_of_users":3})",
         missingIn("CreatableWorkspace", "numberOfUsers")},
    };
    expectRefusals(refusals);

    auto suggestions = wire::fromJson<SuggestedWorkspacesResponse>(
        json(R"({"joinable_workspaces":[)" WM_JOINABLE R"(],"creatable_workspaces":[]})"));
    ASSERT_TRUE(suggestions.has_value());
    EXPECT_TRUE(suggestions->joinableWorkspaces().isEmpty());
}

TEST(WorkspaceModels, SignInInfoAndSingleSignOnBodiesWriteOnlyWhatIsSet)
{
    auto info = WorkspaceAuthInfo::make([](WorkspaceAuthInfoBuilder& b) {
        b.workspaceId("ws-1").nameValue("Acme").providerId("magiclink");
    });
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(keysOf(*wire::toJson(*info)),
              (std::vector<std::string>{"provider_id", "name", "workspace_id"}));
    EXPECT_FALSE(info->keycloakIdpAlias().has_value());

    auto nothing = UpdateSsoProvider::make([](UpdateSsoProviderBuilder&) {});
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(wire::toJson(*nothing)->dump(), "{}");
    auto aliasOnly = UpdateSsoProvider::make(
        [](UpdateSsoProviderBuilder& b) { b.keycloakIdpAlias("acme-okta"); });
    ASSERT_TRUE(aliasOnly.has_value());
    EXPECT_EQ(wire::toJson(*aliasOnly)->dump(), R"({"keycloak_idp_alias":"acme-okta"})");
    auto domainOnly =
        CreateSsoProvider::make([](CreateSsoProviderBuilder& b) { b.emailDomain("acme.example"); });
    ASSERT_TRUE(domainOnly.has_value());
    EXPECT_EQ(wire::toJson(*domainOnly)->dump(), R"({"email_domain":"acme.example"})");
    auto noRoles = UpdateSsoRequiredRoles::make([](UpdateSsoRequiredRolesBuilder&) {});
    ASSERT_TRUE(noRoles.has_value());
    EXPECT_EQ(wire::toJson(*noRoles)->dump(), R"({"roles":[]})");

    auto nothingToCreate = CreateSsoProvider::make([](CreateSsoProviderBuilder&) {});
    ASSERT_FALSE(nothingToCreate.has_value());
    EXPECT_EQ(nothingToCreate.error().toString(),
              nullFieldError("CreateSsoProvider", "emailDomain"));
    auto noPaging = ListSsoProvidersResponse::make(
        [](ListSsoProvidersResponseBuilder& b) { b.totalResults(wire::Number(0)); });
    ASSERT_FALSE(noPaging.has_value());
    EXPECT_EQ(noPaging.error().toString(),
              nestedThrew("ListSsoProvidersResponse", "pagination",
                          nullFieldError("SsoListPagination", "skip")));
}

TEST(WorkspaceModels, ListsOfEachModelReadAndEveryModelIsRegisteredUnderItsName)
{
    const ReadWriteCase trips[] = {
        {"workspaces", &roundTrip<wire::List<Workspace>>, "[" WM_WORKSPACE "]"},
        {"V2 workspaces", &roundTrip<wire::List<WorkspaceV2>>, "[" WM_WORKSPACE_V2 "]"},
        {"V5 workspaces", &roundTrip<wire::List<WorkspaceV5>>, "[" WM_WORKSPACE_V5 "]"},
        {"V5 phones", &roundTrip<wire::List<WorkspacePhoneV5>>, "[" WM_PHONE_V5 "]"},
        {"phones", &roundTrip<wire::List<WorkspacePhone>>, "[" WM_PHONE "]"},
        {"members", &roundTrip<wire::List<WorkspaceUser>>, "[" WM_USER "]"},
        {"recent changes", &roundTrip<wire::List<RecentWorkspaces>>, "[" WM_RECENT "]"},
        {"providers", &roundTrip<wire::List<SsoProviderResponse>>, "[" WM_PROVIDER "]"},
        {"domains", &roundTrip<wire::List<CreatableWorkspace>>, "[" WM_CREATABLE "]"},
        {"kinds", &roundTrip<wire::List<WorkspaceType>>, R"(["standard","webcontact"])"},
    };
    expectRoundTrips(trips);

    const char* records[] = {"CreatableWorkspace",
                             "CreateSsoProvider",
                             "CreateWorkspace",
                             "GetWorkspacesResponseV5",
                             "OpenGraphWorkspace",
                             "PublicWorkspace",
                             "PublicWorkspaceResponse",
                             "RecentWorkspaces",
                             "RecentWorkspacesResponse",
                             "RemoveWorkspaceUserDto",
                             "SetWorkspaceOwnerDto",
                             "SuggestedWorkspacesResponse",
                             "UpdateSsoProvider",
                             "UpdateSsoRequiredRoles",
                             "UpsertWorkspaceDto",
                             "Workspace",
                             "WorkspaceAuthInfo",
                             "WorkspaceMembershipModel",
                             "WorkspacePhone",
                             "WorkspacePhoneV5",
                             "WorkspaceResponse",
                             "WorkspaceRole",
                             "WorkspaceSearchParameters",
                             "WorkspaceSettings",
                             "WorkspaceUser",
                             "WorkspaceV2",
                             "WorkspaceV5",
                             "WorkspacesFiltersV5",
                             "AddSsoRequiredRole",
                             "ListSsoProvidersResponse",
                             "ListSsoRequiredRolesResponse",
                             "SsoListPagination",
                             "SsoProviderResponse",
                             "SsoRequiredRolesResponse"};
    for (const char* name : records) {
        const wire::RecordSchema* schema =
            wire::Serializers::instance().recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
    for (const char* name :
         {"WorkspaceType", "DomainReferralMode", "SsoListPaginationDirectionEnum"}) {
        EXPECT_NE(wire::Serializers::instance().enumNamed(QString::fromLatin1(name)), nullptr)
            << name;
    }
}

#undef WM_PHONE
#undef WM_COLLABORATOR
#undef WM_SETTINGS
#undef WM_WORKSPACE_HEAD
#undef WM_WORKSPACE
#undef WM_WORKSPACE_REQUIRED
#undef WM_WORKSPACE_REQUIRED_WRITTEN
#undef WM_USER
#undef WM_WORKSPACE_V2
#undef WM_PHONE_V5
#undef WM_WORKSPACE_V5
#undef WM_V5_REQUIRED
#undef WM_OPEN_GRAPH
#undef WM_RECENT_USER
#undef WM_RECENT
#undef WM_PAGING
#undef WM_PROVIDER
#undef WM_JOINABLE
#undef WM_CREATABLE
