/*
 * Runs the wardrobe state with its creator panel and checks what commands do to the player
 * character's live appearance, the camera zoom and the queue of outgoing requests. A test sets a
 * value on a widget and then passes the matching code to the wardrobe, which reads the widget and
 * changes the character. The session world is shared between tests, so the look, font and season
 * flags are kept in SetUp and put back in TearDown. The wardrobe must get its menus before it is
 * created, be entered before it takes commands, and be left before its interface is destroyed.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/overlays/appearance_option_lists.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// The wardrobe on the shared session world's player character, with the in-game menus'
// service that builds and drives its panel, created outside both seasons.
class wardrobe_with_creator : public testing::Test
{
protected:
    // Members are initialised in the order they are declared, not in the order written here. data
    // and wardrobe both use world, and wardrobe also takes manager, so those two must stay
    // declared ahead of their users.
    wardrobe_with_creator()
        : world(test_session_world::shared()), data(world.journey->application),
          wardrobe(world.journey->resources, manager, world.world())
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(world.awake);
        character = world.world().get_focus_character();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->appearance, nullptr);
        // A copy, taken before the wardrobe is entered, because the wardrobe edits the character's
        // appearance in place.
        kept_look.assign(*character->appearance);
        // The application's font is set aside while the tests use one they load themselves;
        // TearDown hands it back.
        kept_font = data.main_font;
        data.main_font.reset(new mm_font);
        data.main_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        localisation_register_builtin_texts(files);
        // Cleared before create(), since the panel's option lists are filled while it is built.
        kept_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
        // Starts with an empty queue, so that a test can count the requests made by the wardrobe.
        data.network.outgoing_requests.requests.clear();

        // Has to come before create(), which goes through this service to build the panel; the
        // check below confirms that a panel was made.
        wardrobe.services.menus = &menus;
        wardrobe.create(platform, manager, data, world.world().audio_environment, world.world(), logic_to_game);
        ASSERT_NE(wardrobe.creator, nullptr);
        // The cast is not checked at run time. It holds as long as the menus build a
        // c_ui_character_creator for the wardrobe.
        creator = static_cast<c_ui_character_creator*>(wardrobe.creator);
        wardrobe.enter(platform, data, game_state_switch);
        // The wardrobe must have picked the same character whose look was kept, or TearDown would
        // restore the wrong one.
        ASSERT_EQ(wardrobe.character, character);
    }
    // The wardrobe is left first and the look restored after that, so nothing done on leaving can
    // overwrite the restored look.
    void TearDown() override
    {
        wardrobe.leave(platform, data, game_state_switch);
        wardrobe.destroy_ui(platform, data);
        character->appearance->assign(kept_look);
        // The owner's record may hold a look of its own or be the very object the character points
        // to. The address test skips the second case, where the look has just been restored.
        if (character->owner_record != nullptr && &character->owner_record->visual_data != character->appearance)
            character->owner_record->visual_data.assign(kept_look);
        game_settings_get().season_flags = kept_seasons;
        data.main_font = kept_font;
        // Drops what the test and the leaving have queued, so it does not reach the next test
        // through the shared application data.
        data.network.outgoing_requests.requests.clear();
    }

    // Hands a code straight to the wardrobe without a click. The widget the code refers to must
    // already hold its new value, because the handler reads it during this call.
    void command(uint32_t code) { wardrobe.handle_ui_command(platform, data, game_state_switch, game_to_logic, code); }

    // A reference to the live appearance, so reads after a command see its effect. Take a copy to
    // compare with an earlier state.
    character_appearance& look() { return *character->appearance; }

    // Declared first, so it is in place before the shared world is fetched and goes away after the
    // other members.
    host_flag hosting{true};
    // One world for all the tests of this fixture; a change that is not undone in TearDown carries
    // over to the next test.
    test_session_world& world;
    c_application_data& data;
    mm_platform platform;
    mm_resource_manager manager;
    mm_file_system files;
    c_game_state_menus_ui menus;
    // Declared after manager and menus, which it refers to, so it is destroyed before them.
    c_game_state_character_editor wardrobe;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    c_event_logic_to_game_queue logic_to_game;
    c_scene_object_character* character = nullptr;
    c_ui_character_creator* creator = nullptr;
    character_appearance kept_look;
    mm_shared_data<mm_font> kept_font;
    uint8_t kept_seasons = 0;
};

// Compares the packed values, so a difference in alpha alone counts as a different colour.
bool same_colour(const mm_color8& a, const mm_color8& b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

// Gives the values a row offers for a gender as a set, which makes membership easy to test and
// drops order and repeats. The values are cast to the signed type of the appearance fields.
std::set<int32_t> listed_values(e_appearance_row row, bool male)
{
    std::set<int32_t> values;
    for (const appearance_option_entry& e : appearance_options_build(row, male, nullptr))
        values.insert(int32_t(e.value));
    return values;
}

} // namespace

// Follows one skin colour from the opened picker to the character, the derived region colours, the
// panel's button and the list of recent colours.
TEST_F(wardrobe_with_creator, the_skin_picker_shows_the_skin_tones_and_apply_recolours_the_character)
{
    // Loads the live look into the panel first, so its buttons start from the character's real
    // colours.
    creator->set_appearance(wardrobe.ui.ctx, look());
    // Code 29 is the one the skin button pushes when clicked.
    command(29);
    c_ui_color_picker& picker = *creator->color_picker;
    ASSERT_TRUE(picker.visible);
    EXPECT_TRUE(picker.preset_box_1->visible);
    EXPECT_FALSE(picker.preset_box_2->visible || picker.preset_box_3->visible || picker.recent_box->visible ||
                 picker.red_slider->visible);
    EXPECT_EQ(picker.previous_color, math_color8_to_u32(look().color_skin));

    // A colour no palette holds, applied; stale region colours show the recomputation (a
    // bare chest takes the skin's).
    const mm_color8 chosen{0x40, 0x30, 0x20, 255};
    picker.set_color(wardrobe.ui.ctx, math_color8_to_u32(chosen), false);
    // An alpha of 4 and three small channels cannot equal the chosen colour, so a region still
    // holding this value after the apply was not recomputed.
    const mm_color8 stale{1, 2, 3, 4};
    look().chest_style = 0;
    look().color_chest = stale;
    look().color_legs_upper = stale;
    // Code 20 applies the skin colour. No update step is needed before it, because set_color has
    // already changed the picker's current colour.
    command(20);
    EXPECT_FALSE(picker.visible);
    EXPECT_TRUE(same_colour(look().color_skin, chosen));
    // With chest style 0 the chest goes from the stale 1, 2, 3, 4 to the new skin colour, while
    // the upper legs return to the legs' own base colour.
    EXPECT_TRUE(same_colour(look().color_chest, chosen));
    EXPECT_TRUE(same_colour(look().color_legs_upper, look().color_base_legs));
    EXPECT_EQ(creator->color_buttons[c_ui_character_creator::color_button_skin]->color, math_color8_to_u32(chosen));
    ASSERT_EQ(picker.recent_colors.size(), 1u);
    EXPECT_EQ(picker.recent_colors.get(0), math_color8_to_u32(chosen));
    // Zero again after the apply: no colour is being edited any more.
    EXPECT_EQ(wardrobe.picker_code, 0u);
}

// Takes one visit through a hat change, two page changes and the exit, so the later zoom checks
// depend on the steps before them.
TEST_F(wardrobe_with_creator, a_hat_from_the_row_is_worn_and_brings_the_camera_to_the_head)
{
    // Both hat rows send code 16 and the wardrobe reads the one for the character's gender, so the
    // test has to set that same row.
    const bool male = look().is_male;
    auto* row = male ? creator->hat_row_male : creator->hat_row_female;
    ASSERT_GE(row->picker->values.size(), 3u);
    // The hat has to differ from the one already worn, or the check after the command would pass
    // without any change.
    int32_t hat = int32_t(row->picker->values.get(2));
    if (hat == look().hat_mesh)
        hat = int32_t(row->picker->values.get(3));
    // Setting the row alone moves nothing: the zoom target is still 0 here and goes to 1 with the
    // command.
    row->picker->set_value(wardrobe.ui.ctx, e_hat_mesh(hat));
    EXPECT_EQ(wardrobe.zoom.target, 0.0f);
    command(16);
    EXPECT_EQ(look().hat_mesh, hat);
    EXPECT_EQ(wardrobe.zoom.target, 1.0f);

    // The state's own interface has the panel's pictures.
    for (const char* sprite : {"main_ui_circle", "action_cross", "undo", "orbit", "action_tick"})
        EXPECT_NE(wardrobe.ui.ctx.find_sprite(mm_string(sprite)), nullptr) << sprite;

    // The page selector's choice shows one page; "Hair" keeps the head close.
    creator->page_selector->set_value(1u, true);
    command(6);
    EXPECT_TRUE(creator->pages[1]->visible);
    EXPECT_FALSE(creator->pages[0]->visible || creator->pages[2]->visible || creator->pages[3]->visible);
    // The last page is not about the head, so choosing it takes the zoom target from 1 back to 0.
    creator->page_selector->set_value(3u, true);
    command(6);
    EXPECT_TRUE(creator->pages[3]->visible);
    EXPECT_EQ(wardrobe.zoom.target, 0.0f);

    // Exit puts back the look of the moment the wardrobe opened and sends it.
    character_appearance entry;
    // Copied before the exit command, so the comparison does not rest on the wardrobe's own copy
    // staying unchanged while it exits.
    entry.assign(wardrobe.entry_appearance);
    command(1);
    EXPECT_EQ(look().hat_mesh, entry.hat_mesh);
    // The queue was emptied in SetUp, so a count of one means that the hat and page changes left
    // no request of their own in it.
    ASSERT_EQ(data.network.outgoing_requests.requests.size(), 1u);
    EXPECT_EQ(data.network.outgoing_requests.requests.get(0)->kind,
              uint32_t(c_client_to_server_request_leave_wardrobe::request_kind));
}

// Each draw reloads the rig and applies the look, a tenth of a second under the sanitizers:
// a hundred seeded draws per body type, in which a seasonal entry left in a list would show.
TEST_F(wardrobe_with_creator, seeded_random_looks_outside_the_seasons_come_from_the_lists)
{
    // The bounds at the end depend on this number. At even odds 100 draws give about 50 bare heads
    // with a standard deviation of 5, so the limits of 25 and 75 lie five deviations away.
    constexpr int draws = 100;
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    mm_srand(20251);
    for (bool male : {true, false})
    {
        // The shared character may start as either gender, so the command is sent just when the
        // body has to change. The assertion after it confirms the switch.
        if (look().is_male != male)
            command(c_game_state_character_editor::command_gender);
        ASSERT_EQ(look().is_male, male);
        // Pointers to members let one loop check eleven different fields. The three facial rows
        // must stay last, because the female pass leaves them out by checking the first eight
        // entries.
        const struct
        {
            e_appearance_row row;
            const int32_t character_appearance::*field;
        } rows[] = {{appearance_row_hair, &character_appearance::hair_mesh},
                    {appearance_row_shirt, &character_appearance::chest_style},
                    {appearance_row_trousers, &character_appearance::leg_style},
                    {appearance_row_shoes, &character_appearance::feet_style},
                    {appearance_row_hat, &character_appearance::hat_mesh},
                    {appearance_row_glasses, &character_appearance::glasses_mesh},
                    {appearance_row_mask, &character_appearance::mask_mesh},
                    {appearance_row_clothes, &character_appearance::clothing_mesh},
                    {appearance_row_eyebrows, &character_appearance::upper_mesh},
                    {appearance_row_moustache, &character_appearance::mid_mesh},
                    {appearance_row_beard, &character_appearance::lower_mesh}};
        // Built once per gender, before the draws, with the season flags still at zero; a seasonal
        // value is therefore missing from these sets.
        std::set<int32_t> allowed[std::size(rows)];
        for (size_t r = 0; r < std::size(rows); ++r)
            allowed[r] = listed_values(rows[r].row, male);
        // Kept to show that randomising a female body leaves this facial field alone.
        const int32_t female_face = look().upper_mesh;
        std::set<int32_t> hats;
        int bare = 0;
        for (int draw = 0; draw < draws; ++draw)
        {
            command(c_game_state_character_editor::command_randomise);
            // The facial rows are drawn for a male body only.
            const size_t checked = male ? std::size(rows) : std::size(rows) - 3;
            for (size_t r = 0; r < checked; ++r)
            {
                // Asserted rather than expected, so the first value from outside its list ends the
                // test instead of filling the log over the remaining draws.
                ASSERT_EQ(allowed[r].count(look().*rows[r].field), 1u) << "row " << r << " value "
                                                                       << look().*rows[r].field;
            }
            if (!male)
            {
                ASSERT_EQ(look().upper_mesh, female_face);
            }
            hats.insert(look().hat_mesh);
            // Counts a draw when hat, glasses and mask are all 0. The condition is evaluated as a
            // whole before 1 or 0 is added.
            bare += look().hat_mesh == 0 && look().glasses_mesh == 0 && look().mask_mesh == 0 ? 1 : 0;
        }
        // About half the draws wear no hat, so more than ten different ones among the rest shows
        // that the choice ranges over the list.
        EXPECT_GT(hats.size(), 10u);
        // Even odds of a bare head, whose three items are each list's first entry.
        EXPECT_GT(bare, draws / 4);
        EXPECT_LT(bare, draws * 3 / 4);
    }
}
