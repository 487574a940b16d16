/*
 * Drives the name plates over players' heads, the network player list and the network debug panel
 * on a session screen root, without drawing them. Both fixtures run the base SetUp first, because
 * it provides the screen that the widget under test is added to. The plate tests feed position
 * records to the hud and read back opacity, colour and visibility. The list tests fill a queue of
 * players, call refresh and compare the texts and colours of the rows.
 */
#include "engine/net/transport/c_network_player.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/c_ui_network_debug.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/ui/name_plate_record.h"

#include "support/session_screen_root.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class name_plate_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        hud = screen->add_child(ui.ctx, new c_ui_network_hud());
        // At the origin looking down +z.
        camera.update(platform.aspect);
    }

    // Places the plate of peer 7 for a player standing at (x, y, z), then lets it step.
    c_ui_network_hud::name_plate* place(double x, double y, double z, bool talking = false, bool show = true)
    {
        // Both positions are the same point, so the blend factor of 0.5 passed below changes
        // nothing and a test can reason from (x, y, z) directly.
        name_plate_record record;
        record.peer_id = 7;
        record.position = {x, y, z};
        record.previous_position = {x, y, z};
        record.talking = talking;
        hud->update_name_plate(platform.aspect, ui.ctx, record, 0.5f, camera, show);
        step();
        return hud->find_name_plate(7);
    }

    c_ui_network_hud* hud = nullptr;
    mm_camera_perspective camera;
};

TEST_F(name_plate_test, a_player_37_5_m_away_is_half_faded_and_scaled)
{
    hud->add_name_plate(ui.ctx, mm_string("Ann"), 7);
    // The y of -0.75 brings the head point level with the camera, so the distance is z alone. The
    // opacities expected here and in the next test fit 1 - distance / 75: 37.5 m gives 0.5 and 15
    // m gives 0.8.
    c_ui_network_hud::name_plate* plate = place(0.0, -0.75, 37.5);
    ASSERT_TRUE(plate->visible);
    EXPECT_NEAR(plate->opacity, 0.5f, 1e-6f);
    // Half of 255 is 127.5, which is cut to 127. The background is fainter than the text and ends
    // at 63.
    EXPECT_EQ(plate->name_text->alpha, 127);
    EXPECT_EQ(plate->icon->alpha, 127);
    EXPECT_NEAR(plate->name_text->glyph_scale, 0.0003f, 1e-9f);
    EXPECT_EQ(plate->background->alpha, 63);
    EXPECT_NEAR(plate->height, plate->name_text->layout.measured_height, 1e-6f);
    // The fade goes into the element's alpha and leaves the colour alone: this is the same
    // 0x64000000 that a silent player 5 m away gets.
    EXPECT_EQ(math_color8_to_u32(plate->background->color), 0x64000000u);
}

TEST_F(name_plate_test, the_interpolated_head_point_sets_the_distance)
{
    hud->add_name_plate(ui.ctx, mm_string("Ann"), 7);
    name_plate_record record;
    record.peer_id = 7;
    record.previous_position = {0.0, -0.75, 0.0};
    record.position = {0.0, -0.75, 60.0};
    // A factor of 0.25 between z = 0 and z = 60 gives 15 m and so an opacity of 0.8. With the two
    // positions swapped the distance would be 45 m and the opacity 0.4. No step follows, so the
    // opacity has to be set by the update call itself.
    hud->update_name_plate(platform.aspect, ui.ctx, record, 0.25f, camera, true);
    EXPECT_NEAR(hud->find_name_plate(7)->opacity, 0.8f, 1e-6f);
}

TEST_F(name_plate_test, behind_the_camera_or_with_plates_switched_off_no_plate_shows)
{
    hud->add_name_plate(ui.ctx, mm_string("Ann"), 7);
    // A new plate stays hidden until a record places it in view.
    EXPECT_FALSE(hud->find_name_plate(7)->visible);
    EXPECT_FALSE(place(0.0, -0.75, -10.0)->visible);
    // The same point is tried twice. It shows here, so the hidden plate in the next check can be
    // put down to the switched-off flag.
    EXPECT_TRUE(place(0.0, -0.75, 10.0)->visible);
    EXPECT_FALSE(place(0.0, -0.75, 10.0, false, false)->visible);
    // A record for nobody's plate changes nothing.
    name_plate_record stranger;
    stranger.peer_id = 8;
    hud->update_name_plate(platform.aspect, ui.ctx, stranger, 0.0f, camera, true);
}

TEST_F(name_plate_test, a_talking_player_gets_the_green_backdrop)
{
    hud->add_name_plate(ui.ctx, mm_string("Ann"), 7);
    // Both calls return the same plate, so the second check also proves that the backdrop goes
    // back to black once the player stops talking. The top byte stays 0x64 and just the green part
    // changes.
    EXPECT_EQ(math_color8_to_u32(place(0.0, 0.0, 5.0, true)->background->color), 0x6400F000u);
    EXPECT_EQ(math_color8_to_u32(place(0.0, 0.0, 5.0, false)->background->color), 0x64000000u);
}

TEST_F(name_plate_test, removing_the_middle_plate_moves_the_last_into_its_slot)
{
    hud->add_name_plate(ui.ctx, mm_string("a"), 1);
    hud->add_name_plate(ui.ctx, mm_string("b"), 2);
    hud->add_name_plate(ui.ctx, mm_string("c"), 3);
    // The queue 1, 2, 3 becomes 1, 3. The child count is checked as well, because a plate has to
    // leave both the hud's queue and its widget tree.
    hud->remove_name_plate(ui.ctx, 2);
    ASSERT_EQ(hud->name_plates.size(), 2u);
    EXPECT_EQ(hud->name_plates.get(0)->peer_id, 1);
    EXPECT_EQ(hud->name_plates.get(1)->peer_id, 3);
    EXPECT_EQ(hud->children.size(), 2u);
    EXPECT_EQ(hud->find_name_plate(2), nullptr);
}

class player_list_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        list = screen->add_child(ui.ctx, new c_ui_network_player_list());
    }

    // Hands the new player to the queue that refresh reads and returns the pointer, so that a test
    // can change the player between two refreshes.
    c_network_player* player(uint16_t peer, int32_t frames, uint32_t ping)
    {
        auto* p = new c_network_player;
        players.push_back_owned(p);
        p->peer_id = peer;
        p->buffered_frames = frames;
        p->ping_ms = ping;
        return p;
    }

    // Full saturation and value, so a test can name an expected colour by its hue alone.
    static uint32_t hue_colour(float hue)
    {
        mm_color8 c;
        math_color8_from_hsv(c, hue, 1.0f, 1.0f);
        return math_color8_to_u32(c);
    }

    std::string text(const c_ui_element_text* t) const { return t->text.c_str(); }

    c_ui_network_player_list* list = nullptr;
    mm_queue_owned<c_network_player> players;
};

TEST_F(player_list_test, refresh_writes_the_title_pings_and_sync_states)
{
    auto* a = list->add_listing(ui.ctx, mm_string("host"), 0);
    auto* b = list->add_listing(ui.ctx, mm_string("bea"), 1);
    auto* c = list->add_listing(ui.ctx, mm_string("cal"), 2);
    // No player has peer id 9, so this row has no match and must read 0 and 0(+0) after the
    // refresh.
    auto* lonely = list->add_listing(ui.ctx, mm_string("gone"), 9);
    player(0, 4, 20);
    player(1, 5, 110);
    c_network_player* third = player(2, 49, 200);
    list->refresh(ui.ctx, players, 60);

    EXPECT_EQ(text(list->title), "SERVER: 60 TPS");
    EXPECT_EQ(text(a->ping_text), "20ms");
    EXPECT_EQ(text(a->frame_text), "+4f");
    struct row_case
    {
        c_ui_network_player_list::player_listing* row;
        float ping_hue;
        const char* status;
        float status_hue;
    };
    // The pings fit a line from hue 0.33 at 20 ms down to 0 at 200 ms: 110 ms lies halfway, (200 -
    // 110) / 180 * 0.33 = 0.165. The status goes by buffered frames: 4 is synced, 5 is already
    // slow and 49 still counts as desynced.
    const row_case rows[] = {{a, 0.33f, "synced", 0.33f}, {b, 0.165f, "slow", 0.2f}, {c, 0.0f, "desynced", 0.1f}};
    for (const row_case& r : rows)
    {
        SCOPED_TRACE(text(r.row->name_text));
        EXPECT_EQ(math_color8_to_u32(r.row->ping_text->color), hue_colour(r.ping_hue));
        EXPECT_EQ(text(r.row->status_text), r.status);
        EXPECT_EQ(math_color8_to_u32(r.row->status_text->color), hue_colour(r.status_hue));
    }
    EXPECT_NEAR(c_ui_network_player_list::ping_hue(110), 0.165f, 1e-6f);
    EXPECT_EQ(text(lonely->ping_text), "0");
    EXPECT_EQ(text(lonely->frame_text), "0(+0)");

    // 50 and -1 keep the last status.
    for (int32_t frames : {50, -1})
    {
        third->buffered_frames = frames;
        list->refresh(ui.ctx, players, 30);
        EXPECT_EQ(text(c->status_text), "desynced");
        EXPECT_EQ(math_color8_to_u32(c->status_text->color), hue_colour(0.1f));
    }
    // The frame text follows the last value of the loop, -1, although the status next to it was
    // held back.
    EXPECT_EQ(text(c->frame_text), "-1f");
    EXPECT_EQ(text(list->title), "SERVER: 30 TPS");
}

TEST_F(player_list_test, rows_stack_below_each_other_in_the_scroll_list)
{
    auto* a = list->add_listing(ui.ctx, mm_string("ann"), 0);
    auto* b = list->add_listing(ui.ctx, mm_string("bob"), 1);
    EXPECT_EQ(text(a->peer_id_text), "0");
    EXPECT_EQ(text(b->peer_id_text), "1");
    // y grows upwards, so the next row sits lower by one row height and a gap of 0.0125.
    EXPECT_FLOAT_EQ(b->y, a->y - a->height - 0.0125f);
    EXPECT_FLOAT_EQ(a->width, 1.2f);
    // The first two columns take 0.075 and 0.49 of the 1.2 width. The remaining 0.635 is split
    // into four columns of 0.15875, and the status is the last of them, at 0.565 + 0.47625 =
    // 1.04125.
    const float q = (1.2f - 0.075f - 0.49f) / 4.0f;
    EXPECT_FLOAT_EQ(a->status_text->x, 0.075f + 0.49f + 3.0f * q);
    list->rows->remove_item(ui.ctx, a);
    EXPECT_EQ(list->rows->items.size(), 1u);
}

TEST_F(player_list_test, the_debug_panel_lays_out_its_labels_and_frees_its_empty_row_list)
{
    auto* panel = screen->add_child(ui.ctx, new c_ui_network_debug(0.0f, 0.0f, 2.0f, 1.0f, 4));
    // The left background ends at 1.58 and the right one starts at 1.6, which leaves a gap of 0.02
    // between them.
    EXPECT_FLOAT_EQ(panel->left_background->width, 2.0f - 0.42f);
    EXPECT_FLOAT_EQ(panel->right_background->x, 2.0f - 0.4f);
    EXPECT_EQ(text(panel->header->tick_text), "tick");
    // The header is divided into sixths, and the tick label starts the last one.
    EXPECT_FLOAT_EQ(panel->header->tick_text->x, 5.0f * panel->header->width / 6.0f);
    EXPECT_EQ(text(panel->vehicles_text), "vehicles: ");
    EXPECT_EQ(panel->peers.size(), 0u);
    screen->remove_child(ui.ctx, panel);
}

} // namespace
