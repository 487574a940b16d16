/*
 * Builds a titled, scrolling table with one row per peer id and keeps its cells in step with the
 * network players. init has to come first: until it has made the scroll container, add_listing
 * gives null and remove_listing does nothing. refresh works as a poll: it walks the rows, looks up
 * each row's player by peer id and rewrites the frame, ping and status cells, while the peer id
 * and name cells keep the text they were made with. Nothing here ties a row's lifetime to its
 * player's, so the caller has to add and remove rows itself.
 */
#include "game/session/ui/c_ui_network_player_list.h"

#include "engine/net/transport/c_network_player.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/session_screen_style.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t text_anchor_middle_left = 3;
constexpr uint32_t text_anchor_bottom_left = 6;
constexpr float row_glyph_scale = 0.0005f;
constexpr float title_glyph_scale = 0.0006f;
constexpr float line_spacing = 0.8f;
constexpr uint32_t peer_id_colour = 0xFFB49140;
constexpr float synced_hue = 0.33f;

// Each column starts at the row's top and takes its full height with a middle-left text anchor,
// which keeps the cells on one line. `fit` is true for the name alone, the one column holding free
// text.
c_ui_element_text* add_column(mm_ui_context& ctx, c_ui_element_composite_ext& row, float x, float width,
                              const mm_string& text, uint32_t colour, bool fit)
{
    return row.add_child(ctx,
                         new c_ui_element_text(x, 0.0f, width, c_ui_network_player_list::player_listing::row_height,
                                               anchor_top_left, text, text_anchor_middle_left, session_colour(colour),
                                               row_glyph_scale, line_spacing, fit));
}

void change_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value)
{
    // refresh passes every cell through here on each run, so equal text returns before the element
    // is rebuilt.
    if (element.text.equals(value))
        return;
    element.text = value;
    element.refresh_text(ctx);
}

void change_colour(mm_ui_context& ctx, c_ui_element_text& element, float hue)
{
    // The hue is taken at full saturation and value. Both colours are compared in packed form,
    // which covers all channels with one integer comparison.
    mm_color8 colour;
    math_color8_from_hsv(colour, hue, 1.0f, 1.0f);
    if (math_color8_to_u32(colour) == math_color8_to_u32(element.color))
        return;
    element.color = colour;
    element.update_color(ctx);
}

const c_network_player* find_player(const mm_queue_owned<c_network_player>& players, uint16_t peer_id)
{
    // A linear search in which null entries are skipped and the first match wins.
    for (const c_network_player* player : players)
        if (player != nullptr && player->peer_id == peer_id)
            return player;
    return nullptr;
}

} // namespace

c_ui_network_player_list::player_listing::player_listing(float box_width, const mm_string& name, uint16_t peer)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, row_height, anchor_top_left, mm_color8{}), player_name(name),
      peer_id(peer)
{
}

void c_ui_network_player_list::player_listing::init(mm_ui_context& ctx)
{
    // The peer id gets a square cell, the name a fixed width, and the rest is split into quarters
    // of which the first stays empty as a gap. In a box 1.2 wide q is (1.2 - 0.075 - 0.49) / 4 =
    // 0.15875, so the frames start at 0.72375, the ping at 0.8825 and the status at 1.04125,
    // ending at the box's edge.
    const float h = row_height;
    const float q = (width - h - name_width) / 4.0f;
    peer_id_text = add_column(ctx, *this, 0.0f, h, mm_string::construct_from_u64(peer_id), peer_id_colour, false);
    name_text = add_column(ctx, *this, h, name_width, player_name, session_panel_text, true);
    frame_text = add_column(ctx, *this, h + name_width + q, q, mm_string("0(+0)"), session_panel_disabled, false);
    ping_text = add_column(ctx, *this, h + name_width + 2.0f * q, q, mm_string("0"), session_panel_disabled, false);
    status_text = add_column(ctx, *this, h + name_width + 3.0f * q, q, mm_string(), session_panel_disabled, false);
    // Read only after the name element exists, because its height may exceed the standard row
    // height; the row never gets lower than row_height.
    height = std::max(h, name_text->height);
}

void c_ui_network_player_list::player_listing::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The pointers are null until init has run, so an earlier call passes over them.
    c_ui_element_text* texts[] = {peer_id_text, name_text, frame_text, ping_text, status_text};
    for (c_ui_element_text* text : texts)
        if (text != nullptr)
            text->set_alpha(ctx, value);
}

c_ui_network_player_list::c_ui_network_player_list()
    : c_ui_element_composite_ext(0.0f, 0.0f, list_size, list_size, anchor_centre, mm_color8{})
{
}

void c_ui_network_player_list::init(mm_ui_context& ctx)
{
    const float w = list_size;
    const float h = list_size;
    // The backdrop reaches 0.05 past the list on each side, hence the offset of 0.05 and the extra
    // 0.1 in both sizes. Negative y goes down.
    background = add_child(ctx, new c_ui_element_rounded_rectangle(-0.05f, 0.05f, w + 0.1f, h + 0.1f, anchor_top_left,
                                                                   session_colour(session_panel_background),
                                                                   mm_string("main_ui_circle")));
    // The text stands in until the first refresh puts the tick rate there. The x of 0.1 leaves
    // room for the icon, which is 0.075 wide.
    title = add_child(ctx, new c_ui_element_text(0.1f, 0.0f, w, 0.075f, anchor_top_left, mm_string("SERVER"),
                                                 text_anchor_bottom_left, session_colour(session_panel_accent),
                                                 title_glyph_scale, line_spacing, false));
    icon = add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, 0.075f, anchor_top_left, mm_string("network"),
                                                session_colour(session_panel_accent), mm_color8{}, 2));
    divider = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.1f, w, 0.0025f, anchor_top_left,
                                                        session_colour(session_panel_divider)));
    // The height gives up the same 0.175 the rows are moved down by, so their area ends level with
    // the list's bottom edge.
    rows = add_child(ctx, new c_ui_element_scroll_container(0.0f, -0.175f, w, h - 0.175f, anchor_top_left, 0.0125f));
}

c_ui_network_player_list::player_listing* c_ui_network_player_list::add_listing(mm_ui_context& ctx,
                                                                                const mm_string& name, uint16_t peer_id)
{
    if (rows == nullptr)
        return nullptr;
    // Peer ids are not checked for duplicates: two rows with one id would both be refreshed from
    // the same player, and remove_listing would take out only the first.
    return rows->add_item(ctx, new player_listing(rows->width, name, peer_id));
}

void c_ui_network_player_list::remove_listing(mm_ui_context& ctx, uint16_t peer_id)
{
    if (rows == nullptr)
        return;
    for (c_ui_element_composite_ext* item : rows->items)
    {
        auto* row = dynamic_cast<player_listing*>(item);
        if (row == nullptr || row->peer_id != peer_id)
            continue;
        // Removing changes the queue this loop walks, so the method lays out the remaining rows
        // and returns instead of going on.
        rows->remove_item(ctx, row);
        rows->layout(ctx);
        return;
    }
}

float c_ui_network_player_list::ping_hue(uint32_t ping_ms)
{
    // The ping becomes a float before the subtraction, so one below 20 goes negative and is
    // clamped to 0 instead of wrapping around. A ping of 110 ms gives 90 / 180 = 0.5 and a hue of
    // 0.165, halfway from green to red.
    const float late = std::clamp((float(ping_ms) - 20.0f) / 180.0f, 0.0f, 1.0f);
    return (1.0f - late) * synced_hue;
}

void c_ui_network_player_list::refresh(mm_ui_context& ctx, const mm_queue_owned<c_network_player>& players,
                                       uint32_t ticks_per_second)
{
    if (title != nullptr)
        change_text(ctx, *title, localisation_get_text_insert(1388, mm_string::construct_from_u64(ticks_per_second)));
    if (rows == nullptr)
        return;
    for (c_ui_element_composite_ext* item : rows->items)
    {
        // The cast is unchecked, so the container may hold nothing but player listings, which is
        // what add_listing puts in.
        auto* row = static_cast<player_listing*>(item);
        const c_network_player* player = find_player(players, row->peer_id);
        // init makes all five columns together, so the ping cell being there stands for the frame
        // and status cells used below.
        if (player == nullptr || row->ping_text == nullptr)
            continue;
        change_text(ctx, *row->ping_text, mm_string::construct_from_u64(player->ping_ms).concat_c_string("ms"));
        change_colour(ctx, *row->ping_text, ping_hue(player->ping_ms));
        // The format always writes a sign: 3 buffered frames read "+3f" and -2 read "-2f".
        change_text(ctx, *row->frame_text,
                    mm_string::construct_format_int(player->buffered_frames, "%+d").concat_c_string("f"));
        // A negative count reads as a huge one and keeps the last status.
        const uint32_t behind = uint32_t(player->buffered_frames);
        // 3 frames give "synced", 7 "slow" and 20 "desynced". From 50 on there is no status, and
        // the cell keeps both its text and its colour.
        const char* status = behind < 5 ? "synced" : behind < 10 ? "slow" : behind < 50 ? "desynced" : nullptr;
        if (status == nullptr)
            continue;
        change_text(ctx, *row->status_text, mm_string(status));
        change_colour(ctx, *row->status_text, behind < 5 ? synced_hue : behind < 10 ? 0.2f : 0.1f);
    }
}
