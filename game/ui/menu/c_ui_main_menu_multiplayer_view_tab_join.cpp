/*
 * Fills and runs one tab's list of joinable games, either friends' games read from Steam rich
 * presence or the servers held by the server manager. The init method builds the parts, lists what
 * is known and, for Internet, sends a request; update then folds the search text into the filter
 * and rebuilds once the manager's count of completed requests moves. Each rebuild makes the rows
 * afresh and ends in apply_filter, which hides, reorders and lays them out. The filter must be
 * folded the same way as the names it is compared with.
 */
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"

#include "engine/platform/mm_steam_friends.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace
{

using server_record = c_tidehollow_server_manager::server_record;
using row_t = c_ui_main_menu_multiplayer_view::tab_join::server_list_entry;

constexpr uint32_t text_friends_description = 584;
constexpr uint32_t text_internet_description = 585;
constexpr uint32_t text_friends = 586;
constexpr uint32_t text_internet = 583;
constexpr uint32_t text_refresh = 587;
constexpr float list_height = 0.84f;
constexpr const char* connect_prefix = "+connect ";
// Counts the trailing space, so the host's id starts right after it; the two constants must change
// together.
constexpr size_t connect_prefix_length = 9;

// A game a friend hosts, as its rich presence tells it.
struct friend_game
{
    uint32_t players = 0;
    uint32_t max_players = 0;
    bool password = false;
    uint32_t expansion_flags = 0;
    // Not 0 once read_friend_game has returned true.
    uint64_t steam_id = 0;
};

// The whole text as a decimal that fits T; an empty text reads 0.
template <class T>
bool read_decimal(std::string_view text, T& value)
{
    // Set first, so a failed read leaves 0 behind: from_chars does not write the value on a bad or
    // overflowing number.
    value = 0;
    if (text.empty())
        return true;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // Both tests are needed: the error code catches overflow and text with no leading digit, and
    // the end pointer catches leftovers, as in "12x", where 12 is read but the x remains. A minus
    // sign fails too, since the types read here are unsigned.
    return read.ec == std::errc{} && read.ptr == end;
}

// "server_data" is "players max password unused [expansions]" and "connect" is "+connect "
// and the host's id. Another player's text: anything else lists nothing.
bool read_friend_game(std::string_view server_data, std::string_view connect, friend_game& game)
{
    // Past this test the connect text has at least nine characters, which the later substr relies
    // on: a start beyond the end would throw.
    if (server_data.empty() || connect.substr(0, connect_prefix_length) != connect_prefix)
        return false;
    std::string_view parts[5];
    uint32_t count = 0;
    for (size_t start = 0;;)
    {
        // Tested before the write, so a sixth part rejects the text instead of running past the
        // array.
        if (count == 5)
            return false;
        const size_t space = server_data.find(' ', start);
        // Parts are split at every single space, so two spaces in a row or a trailing one give an
        // empty part, which reads as 0: "3 6 1 0 " has five parts and expansion flags 0.
        parts[count++] = server_data.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    if (count < 4)
        return false;
    // Every part must be a number, even the fourth, whose value is then dropped. "3 6 1 0 5" gives
    // 3 players of 6, a password and expansion flags 5; "3 6 1 x" is refused.
    uint32_t values[5] = {};
    for (uint32_t i = 0; i < count; ++i)
        if (!read_decimal(parts[i], values[i]))
            return false;
    const std::string_view id = connect.substr(connect_prefix_length);
    // An id of 0 is refused because clicked_steam_id uses 0 for no row. The id is written to the
    // game here, before the other fields.
    if (id.empty() || !read_decimal(id, game.steam_id) || game.steam_id == 0)
        return false;
    game.players = values[0];
    game.max_players = values[1];
    game.password = values[2] != 0;
    game.expansion_flags = count == 5 ? values[4] : 0;
    return true;
}

// The filter must be folded already; only the name is folded here, on each call. An empty filter
// is found in every name.
bool name_holds(const mm_string& name, const mm_string& filter)
{
    return std::strstr(multiplayer_fold_server_name(name).c_str(), filter.c_str()) != nullptr;
}

const mm_string& row_name(const row_t& row)
{
    // Static, because a reference is returned and must stay valid after the call.
    static const mm_string none;
    return row.name_text != nullptr ? row.name_text->text : none;
}

// Ping per tick, with populated servers a thousand ahead; single precision.
float server_score(const server_record& r)
{
    const float ping = float(uint32_t(r.ping));
    // A tick rate of 0 counts as 1, which keeps the division defined.
    const float ticks = float(std::max(uint32_t(r.tick_rate), 1u));
    // Lower is better. Ping 60 at 30 ticks scores 2 when empty and -998 with players, so it then
    // goes ahead of an empty server scoring 1.
    return ping / ticks - (r.players != 0 ? 1000.0f : 0.0f);
}

// A stable gnome sort: `swap_needed(earlier, later)` decides each neighbouring pair.
template <class F>
void gnome_sort(mm_queue<server_record>& records, F swap_needed)
{
    // Starting at 1 means that no records or a single one need no work. Records before p are in
    // order; a swap steps back to check the moved record against its new neighbour, but not below
    // 1, where p - 1 is still a valid index. The test must be false for equal records, or two of
    // them would swap forever.
    for (uint32_t p = 1; p < records.size();)
    {
        if (swap_needed(records.get(p - 1), records.get(p)))
        {
            std::swap(records.get(p - 1), records.get(p));
            p = std::max(p - 1, 1u);
        }
        else
            ++p;
    }
}

// Two passes, in this order: the first sorts by rising status and then score, the second moves
// servers with a password behind open ones of the same status. As the sort is stable, the second
// pass keeps the score order inside each group. With one status, an open server scoring 5 ends up
// ahead of a locked one scoring -998.
void sort_servers(mm_queue<server_record>& records)
{
    gnome_sort(records, [](const server_record& a, const server_record& b) {
        return b.status < a.status || (a.status == b.status && server_score(a) > server_score(b));
    });
    gnome_sort(records, [](const server_record& a, const server_record& b) {
        return b.status < a.status || (a.status == b.status && a.password && !b.password);
    });
}

} // namespace

mm_string multiplayer_fold_server_name(const mm_string& text)
{
    // Lower-casing must come first, since the kept set has no capitals and they would be dropped.
    // "Bob's Server #2" becomes "bobs server 2".
    return text.to_lower().keep_chars("abcdefghijklmnopqrstuvwxyz0123456789 ");
}

c_ui_main_menu_multiplayer_view::tab_join::tab_join(float x_offset, float y_offset, float box_width, float box_height,
                                                    bool internet_tab)
    : internet(internet_tab)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = 0;
}

void c_ui_main_menu_multiplayer_view::tab_join::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    const float w = width;
    description = add_child(ctx, new c_ui_element_text(
                                     0.0f, 0.0f, w, 0.14f, 0,
                                     localisation_get_text(internet ? text_internet_description : text_friends_description),
                                     0, mm_color8{255, 255, 255, 128}, 0.0005f, 0.8f, true));
    // The description is added first because everything below is placed from its height. With a
    // height of 0.14, y0 is -0.24, and the list starts below the taller of the heading and the
    // button.
    const float y0 = -(description->height + 0.1f);
    search_box = add_child(ctx, new c_ui_element_editbox(0.0f, y0 + 0.05f, w, 0.075f, 3, mm_string(), 0));
    heading = add_child(ctx, new c_ui_element_heading(w - ui_icon_button_diameter,
                                                      localisation_get_text(internet ? text_internet : text_friends),
                                                      0.0005f, 0.05f));
    heading->y = y0;
    refresh_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, 0.0f, y0, mm_string("redo"),
                                                                     localisation_get_text(text_refresh), 0, 0, 0.42f,
                                                                     ui_icon_button_diameter));
    refresh_button->click_callback = on_refresh_clicked;
    // The callback is static and gets back to the tab only through this pointer.
    refresh_button->user_data = this;
    server_list = add_child(ctx, new c_ui_element_scroll_container(
                                     0.0f, y0 - std::max(heading->height, ui_icon_button_diameter), w, list_height, 0,
                                     0.0025f));
    server_list->include_hidden = false;
    // Fills the Friends tab straight away; the Internet tab shows what the manager holds so far,
    // and update lists the answers to the request below.
    rebuild_list(ctx);
    if (internet)
        server_manager.request_server_list();
}

void c_ui_main_menu_multiplayer_view::tab_join::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // Runs at each update, which is cheap for the list because set_filter returns at once when the
    // text is unchanged.
    if (search_box != nullptr)
        set_filter(ctx, multiplayer_fold_server_name(search_box->get_text()));
    // The servers' answers show once they are all in, so that a refresh shows the counts as
    // the hosts have them now.
    if (internet && server_manager.completed_requests != shown_requests)
    {
        // The count is copied, not increased by one, so several requests completed between two
        // updates cost one rebuild.
        shown_requests = server_manager.completed_requests;
        rebuild_list(ctx);
    }
}

void c_ui_main_menu_multiplayer_view::tab_join::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Nothing can fade before init has made the parts. The description is the first of them, so it
    // stands for all five.
    if (description == nullptr)
        return;
    description->set_alpha(ctx, value);
    server_list->set_alpha(ctx, value);
    refresh_button->set_alpha(ctx, value);
    heading->set_alpha(ctx, value);
    search_box->set_alpha(ctx, value);
}

void c_ui_main_menu_multiplayer_view::tab_join::set_filter(mm_ui_context& ctx, const mm_string& text)
{
    if (text.equals(filter))
        return;
    filter = text;
    // A changed filter tests the existing rows again, hidden ones included, so deleting a letter
    // brings rows back without a rebuild.
    if (!filter.empty())
    {
        apply_filter(ctx);
        return;
    }
    if (server_list != nullptr)
        for (c_ui_element_composite_ext* row : server_list->items)
            row->set_visible(true);
    // apply_filter has moved rows about and keeps no record of their former order, so the full
    // order comes back only by listing again. For Friends this also reads the presences anew.
    rebuild_list(ctx);
}

void c_ui_main_menu_multiplayer_view::tab_join::apply_filter(mm_ui_context& ctx)
{
    if (server_list == nullptr)
        return;
    mm_queue<c_ui_element_composite_ext*>& rows = server_list->items;
    // The cast holds because rebuild_list fills this list with server_list_entry rows only.
    for (c_ui_element_composite_ext* row : rows)
        row->set_visible(filter.empty() || name_holds(row_name(*static_cast<row_t*>(row)), filter));
    // Swaps neighbours until a pass changes nothing, and only on a definite "after", so equal rows
    // keep their order: hidden A, shown B, hidden C, shown D become B, D, A, C.
    for (bool swapped = rows.size() >= 2; swapped;)
    {
        swapped = false;
        for (uint32_t i = 1; i < rows.size(); ++i)
            if (compare_rows(*static_cast<row_t*>(rows.get(i - 1)), *static_cast<row_t*>(rows.get(i))) ==
                sort_compare_after)
            {
                std::swap(rows.get(i - 1), rows.get(i));
                swapped = true;
            }
    }
    server_list->layout(ctx);
    // The scroll position and its target are reset together, so that the matches at the top come
    // into view.
    server_list->scroll = 0.0f;
    server_list->target_scroll = 0.0f;
}

e_sort_compare_result c_ui_main_menu_multiplayer_view::tab_join::compare_rows(const server_list_entry& a,
                                                                             const server_list_entry& b) const
{
    // Visibility decides first, so apply_filter must set it on all rows before it sorts. The name
    // tests count only between two rows of equal visibility.
    if (a.visible && !b.visible)
        return sort_compare_before;
    if (!a.visible && b.visible)
        return sort_compare_after;
    const bool a_holds = name_holds(row_name(a), filter);
    const bool b_holds = name_holds(row_name(b), filter);
    if (b_holds && !a_holds)
        return sort_compare_after;
    if (a_holds && !b_holds)
        return sort_compare_before;
    return sort_compare_equal;
}

void c_ui_main_menu_multiplayer_view::tab_join::rebuild_list(mm_ui_context& ctx)
{
    if (server_list == nullptr)
        return;
    server_list->clear(ctx);
    const float row_width = server_list->width - 0.04f;
    if (!internet)
    {
        // Steam's friend indexes belong to the flag they were counted with, so the count and the
        // lookup must use the same one.
        const int32_t count = steam_friends_get_friend_count(steam_friend_flag_immediate);
        for (int32_t i = 0; i < count; ++i)
        {
            const uint64_t id = steam_friends_get_friend_by_index(i, steam_friend_flag_immediate);
            const mm_string server_data = steam_friends_get_friend_rich_presence(id, "server_data");
            const mm_string connect = steam_friends_get_friend_rich_presence(id, "connect");
            friend_game game;
            // A friend who hosts nothing has no such presence; Steam then returns empty texts, and
            // the friend is skipped.
            if (!read_friend_game(std::string_view(server_data.c_str(), server_data.length),
                                  std::string_view(connect.c_str(), connect.length), game))
                continue;
            server_list_entry* row = server_list->add_item(ctx, new server_list_entry(row_width, false));
            // Presence carries no ping or tick rate, so both are given as 0.
            row->set_values(ctx, steam_friends_get_friend_persona_name(id), game.players, game.max_players, 0, 0,
                            game.password, game.expansion_flags, c_tidehollow_server_manager::status_current,
                            game.steam_id);
        }
    }
    else
    {
        // Sorts the manager's own records in place, not a copy.
        sort_servers(server_manager.servers);
        for (const server_record& r : server_manager.servers)
        {
            server_list_entry* row = server_list->add_item(ctx, new server_list_entry(row_width, true));
            row->set_values(ctx, r.name, uint32_t(r.players), uint32_t(r.max_players), uint32_t(r.ping),
                            uint32_t(r.tick_rate), r.password, uint32_t(r.expansion_flags), r.status, r.steam_id);
        }
    }
    // Keeps a typed filter in force over the new rows. It is needed with an empty filter too, as
    // it also lays out the list.
    apply_filter(ctx);
}

void c_ui_main_menu_multiplayer_view::tab_join::on_refresh_clicked(mm_ui_context& ctx, void* tab)
{
    tab_join& join = *static_cast<tab_join*>(tab);
    // The friends' games come from their presence, read now; the servers answer the request,
    // and the list shows their answers once they are in.
    if (join.internet)
        join.server_manager.request_server_list();
    else
        join.rebuild_list(ctx);
}

uint64_t c_ui_main_menu_multiplayer_view::tab_join::clicked_steam_id() const
{
    if (server_list == nullptr || server_list->clicked_item == nullptr)
        return 0;
    return static_cast<const server_list_entry*>(server_list->clicked_item)->steam_id;
}
