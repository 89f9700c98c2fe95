#pragma once

#include "platform/ui/icon_data.h"

#include <QList>
#include <QString>
#include <utility>

namespace ondrel {

// The glyphs of the product's icon font "OndrelIcons", by name, in ascending code-point order
// (0xF101 to 0xF1E2 of the private use area; 0xF14C, 0xF15B and 0xF165 are unused). The font file
// (presentation/values/fonts/ondrel_icons.ttf) is drawn from this list by scripts/make_icon_font.
#define ONDREL_ICONS(X)                                                                            \
    X(x_squared, 0xF101)                                                                           \
    X(workspace_members, 0xF102)                                                                   \
    X(workspace, 0xF103)                                                                           \
    X(wave_bars, 0xF104)                                                                           \
    X(warning_outlined, 0xF105)                                                                    \
    X(warning, 0xF106)                                                                             \
    X(voice_memos_outlined, 0xF107)                                                                \
    X(voice_memos, 0xF108)                                                                         \
    X(voice_mail, 0xF109)                                                                          \
    X(voice, 0xF10A)                                                                               \
    X(video_me, 0xF10B)                                                                            \
    X(video_facetime, 0xF10C)                                                                      \
    X(video_conference, 0xF10D)                                                                    \
    X(users, 0xF10E)                                                                               \
    X(user_card, 0xF10F)                                                                           \
    X(user, 0xF110)                                                                                \
    X(urgent, 0xF111)                                                                              \
    X(unsplash, 0xF112)                                                                            \
    X(unknown_image, 0xF113)                                                                       \
    X(unheard, 0xF114)                                                                             \
    X(tv, 0xF115)                                                                                  \
    X(trash, 0xF116)                                                                               \
    X(translate, 0xF117)                                                                           \
    X(tracking_tags, 0xF118)                                                                       \
    X(tomorrow_morning, 0xF119)                                                                    \
    X(title, 0xF11A)                                                                               \
    X(time_circle, 0xF11B)                                                                         \
    X(time, 0xF11C)                                                                                \
    X(thumbs_up_outlined, 0xF11D)                                                                  \
    X(thumbs_up, 0xF11E)                                                                           \
    X(thumbs_down_outlined, 0xF11F)                                                                \
    X(thumbs_down, 0xF120)                                                                         \
    X(theme, 0xF121)                                                                               \
    X(text_view, 0xF122)                                                                           \
    X(summarize, 0xF123)                                                                           \
    X(stop, 0xF124)                                                                                \
    X(sso, 0xF125)                                                                                 \
    X(specify_end_date, 0xF126)                                                                    \
    X(speaker, 0xF127)                                                                             \
    X(spaces, 0xF128)                                                                              \
    X(sms, 0xF129)                                                                                 \
    X(small_chevrons, 0xF12A)                                                                      \
    X(shield_filled, 0xF12B)                                                                       \
    X(shield, 0xF12C)                                                                              \
    X(share_feedback, 0xF12D)                                                                      \
    X(share, 0xF12E)                                                                               \
    X(settings, 0xF12F)                                                                            \
    X(send_to_members, 0xF130)                                                                     \
    X(send_to_conversation, 0xF131)                                                                \
    X(search, 0xF132)                                                                              \
    X(rocket_icon, 0xF133)                                                                         \
    X(retry, 0xF134)                                                                               \
    X(restart, 0xF135)                                                                             \
    X(reply, 0xF136)                                                                               \
    X(repeat, 0xF137)                                                                              \
    X(remove_listen_later, 0xF138)                                                                 \
    X(reminders, 0xF139)                                                                           \
    X(refresh, 0xF13A)                                                                             \
    X(recording_playback, 0xF13B)                                                                  \
    X(reactions, 0xF13C)                                                                           \
    X(question_mark, 0xF13D)                                                                       \
    X(qr_code_image, 0xF13E)                                                                       \
    X(qr_code, 0xF13F)                                                                             \
    X(push_notification, 0xF140)                                                                   \
    X(push, 0xF141)                                                                                \
    X(pre_recorded_messages, 0xF142)                                                               \
    X(pre_recorded, 0xF143)                                                                        \
    X(playlist_outlined, 0xF144)                                                                   \
    X(playlist, 0xF145)                                                                            \
    X(play, 0xF146)                                                                                \
    X(pin, 0xF147)                                                                                 \
    X(photo_library, 0xF148)                                                                       \
    X(photo_gallery, 0xF149)                                                                       \
    X(phone, 0xF14A)                                                                               \
    X(percentage, 0xF14B)                                                                          \
    X(pay_me, 0xF14D)                                                                              \
    X(pause, 0xF14E)                                                                               \
    X(partially_caught_up, 0xF14F)                                                                 \
    X(paperplane, 0xF150)                                                                          \
    X(paper_plane, 0xF151)                                                                         \
    X(os_share_icon, 0xF152)                                                                       \
    X(notifications, 0xF153)                                                                       \
    X(notes, 0xF154)                                                                               \
    X(notebook_outline, 0xF155)                                                                    \
    X(notebook, 0xF156)                                                                            \
    X(note, 0xF157)                                                                                \
    X(not_cached, 0xF158)                                                                          \
    X(none_caught_up, 0xF159)                                                                      \
    X(no_wifi, 0xF15A)                                                                             \
    X(new_message, 0xF15C)                                                                         \
    X(named, 0xF15D)                                                                               \
    X(mute_notifications, 0xF15E)                                                                  \
    X(move_forward, 0xF15F)                                                                        \
    X(move_backwards, 0xF160)                                                                      \
    X(move, 0xF161)                                                                                \
    X(more_rounded, 0xF162)                                                                        \
    X(more_replies, 0xF163)                                                                        \
    X(more, 0xF164)                                                                                \
    X(money, 0xF166)                                                                               \
    X(minus, 0xF167)                                                                               \
    X(minimize, 0xF168)                                                                            \
    X(microphone_outlined, 0xF169)                                                                 \
    X(microphone, 0xF16A)                                                                          \
    X(mic_small, 0xF16B)                                                                           \
    X(messages_conversations, 0xF16C)                                                              \
    X(message_details, 0xF16D)                                                                     \
    X(merge_arrows, 0xF16E)                                                                        \
    X(members, 0xF16F)                                                                             \
    X(megaphone, 0xF170)                                                                           \
    X(mark_as_read, 0xF171)                                                                        \
    X(magic_wand, 0xF172)                                                                          \
    X(log_out, 0xF173)                                                                             \
    X(lock_outlined, 0xF174)                                                                       \
    X(lock, 0xF175)                                                                                \
    X(location, 0xF176)                                                                            \
    X(listening, 0xF177)                                                                           \
    X(listen_only, 0xF178)                                                                         \
    X(listen_later, 0xF179)                                                                        \
    X(link, 0xF17A)                                                                                \
    X(lightning, 0xF17B)                                                                           \
    X(laptop, 0xF17C)                                                                              \
    X(labels, 0xF17D)                                                                              \
    X(invite_to_ond, 0xF17E)                                                                       \
    X(integrations, 0xF17F)                                                                        \
    X(info_outlined, 0xF180)                                                                       \
    X(info, 0xF181)                                                                                \
    X(inbox_outline, 0xF182)                                                                       \
    X(inbox, 0xF183)                                                                               \
    X(in_a_few_days, 0xF184)                                                                       \
    X(identity, 0xF185)                                                                            \
    X(icon_note, 0xF186)                                                                           \
    X(icon_action_items, 0xF187)                                                                   \
    X(hourglass, 0xF188)                                                                           \
    X(help, 0xF189)                                                                                \
    X(headset, 0xF18A)                                                                             \
    X(guest, 0xF18B)                                                                               \
    X(globe, 0xF18C)                                                                               \
    X(global_voice, 0xF18D)                                                                        \
    X(get_support, 0xF18E)                                                                         \
    X(general_settings, 0xF18F)                                                                    \
    X(forward, 0xF190)                                                                             \
    X(find_contacts, 0xF191)                                                                       \
    X(filters, 0xF192)                                                                             \
    X(files, 0xF193)                                                                               \
    X(favorite_outlined, 0xF194)                                                                   \
    X(favorite, 0xF195)                                                                            \
    X(eye, 0xF196)                                                                                 \
    X(external_speaker, 0xF197)                                                                    \
    X(external, 0xF198)                                                                            \
    X(expand, 0xF199)                                                                              \
    X(embed, 0xF19A)                                                                               \
    X(email, 0xF19B)                                                                               \
    X(edit_profile, 0xF19C)                                                                        \
    X(edit, 0xF19D)                                                                                \
    X(due_date_calendar, 0xF19E)                                                                   \
    X(drag, 0xF19F)                                                                                \
    X(download, 0xF1A0)                                                                            \
    X(dotted_user, 0xF1A1)                                                                         \
    X(distracted, 0xF1A2)                                                                          \
    X(disable_distracted, 0xF1A3)                                                                  \
    X(directory_services, 0xF1A4)                                                                  \
    X(direct, 0xF1A5)                                                                              \
    X(declined, 0xF1A6)                                                                            \
    X(copy, 0xF1A7)                                                                                \
    X(conversations, 0xF1A8)                                                                       \
    X(contacts_outline, 0xF1A9)                                                                    \
    X(contacts, 0xF1AA)                                                                            \
    X(close, 0xF1AB)                                                                               \
    X(clockwise, 0xF1AC)                                                                           \
    X(clipboard, 0xF1AD)                                                                           \
    X(clear_notifications, 0xF1AE)                                                                 \
    X(circle_partially_caught_up, 0xF1AF)                                                          \
    X(choose_file, 0xF1B0)                                                                         \
    X(chevron_up, 0xF1B1)                                                                          \
    X(chevron_right, 0xF1B2)                                                                       \
    X(chevron_left, 0xF1B3)                                                                        \
    X(chevron_down, 0xF1B4)                                                                        \
    X(checklist_uncompleted, 0xF1B5)                                                               \
    X(checklist, 0xF1B6)                                                                           \
    X(check_square_outlined, 0xF1B7)                                                               \
    X(check_square, 0xF1B8)                                                                        \
    X(check_circle_outlined, 0xF1B9)                                                               \
    X(check_badge, 0xF1BA)                                                                         \
    X(check, 0xF1BB)                                                                               \
    X(chats_outlined, 0xF1BC)                                                                      \
    X(chats, 0xF1BD)                                                                               \
    X(chat_bubbles, 0xF1BE)                                                                        \
    X(cell_phone, 0xF1BF)                                                                          \
    X(cautgh_up, 0xF1C0)                                                                           \
    X(caught_up, 0xF1C1)                                                                           \
    X(catch_up, 0xF1C2)                                                                            \
    X(ondrel_logo, 0xF1C3)                                                                         \
    X(camera, 0xF1C4)                                                                              \
    X(call_me, 0xF1C5)                                                                             \
    X(calendar, 0xF1C6)                                                                            \
    X(business, 0xF1C7)                                                                            \
    X(bullets, 0xF1C8)                                                                             \
    X(bulleted_summary, 0xF1C9)                                                                    \
    X(bulb, 0xF1CA)                                                                                \
    X(bug, 0xF1CB)                                                                                 \
    X(broadcasting, 0xF1CC)                                                                        \
    X(bluetooth, 0xF1CD)                                                                           \
    X(attachment, 0xF1CE)                                                                          \
    X(at, 0xF1CF)                                                                                  \
    X(async, 0xF1D0)                                                                               \
    X(arrow_up, 0xF1D1)                                                                            \
    X(arrow_next, 0xF1D2)                                                                          \
    X(arrow_down, 0xF1D3)                                                                          \
    X(arrow_back, 0xF1D4)                                                                          \
    X(airpods, 0xF1D5)                                                                             \
    X(air_play, 0xF1D6)                                                                            \
    X(ai_topic, 0xF1D7)                                                                            \
    X(ai_plus_message, 0xF1D8)                                                                     \
    X(ai_outputs, 0xF1D9)                                                                          \
    X(ai, 0xF1DA)                                                                                  \
    X(agent_connections, 0xF1DB)                                                                   \
    X(agent, 0xF1DC)                                                                               \
    X(address_book, 0xF1DD)                                                                        \
    X(additional_resources, 0xF1DE)                                                                \
    X(add_people, 0xF1DF)                                                                          \
    X(add_notifications, 0xF1E0)                                                                   \
    X(add, 0xF1E1)                                                                                 \
    X(acknowledgement, 0xF1E2)

class OndrelIcons
{
public:
    static constexpr QStringView fontFamily = u"OndrelIcons";
    // The font file in the application's resources.
    static QString fontResource();

#define ONDREL_ICONS_DECLARE(name, codePoint)                                                      \
    static constexpr ui::IconData name{codePoint, fontFamily, false};
    ONDREL_ICONS(ONDREL_ICONS_DECLARE)
#undef ONDREL_ICONS_DECLARE

    // Every glyph as (name, icon) in code-point order; a new, equal list on each call (the icon
    // page of the developer menu shows it as a grid).
    static QList<std::pair<QString, ui::IconData>> icoMoon();
};

} // namespace ondrel
