/*
 * Sets up whole game sessions and checks what setup leaves behind in the logic, the scene, the
 * career and the user's folders. Each test first writes its wishes into the application's custom
 * game, since setup acts on what it finds there, then calls setup and compares. Ticks are run only
 * where the first one matters, so most checks see the state that setup alone produced. Rogue mode
 * and the server flag are held outside the session object and outlast it, so a test that changes
 * either puts it back.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_resume_save_name.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "tests/support/session_journey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

// One matching bit is enough to keep a block type locked: flags of 0x81 masked with this give
// 0x80, which is not zero.
constexpr uint32_t never_unlocked_flags = 0x80u | 0x800u | 0x20000000u;

bool career_lists(const c_game_data& career, const mm_string& name)
{
    for (const mm_string& listed : career.unlocked_components)
        if (listed.equals(name))
            return true;
    return false;
}

// Rogue mode put back whatever a case did.
class kept_rogue_mode
{
public:
    kept_rogue_mode() : kept(game_settings_get_difficulty_settings().rogue_mode) {}
    ~kept_rogue_mode() { game_settings_get_difficulty_settings().rogue_mode = kept; }

private:
    bool kept;
};

} // namespace

TEST(session_setup_net, a_new_world_on_the_host_is_saved_before_its_first_tick_unless_in_rogue_mode)
{
    // Declared outside the loop, so the value from before both cases comes back, even when an
    // ASSERT leaves the test early.
    kept_rogue_mode kept;
    struct
    {
        bool rogue_mode;
        int32_t tree_quality;
        double near;
        double far;
        // A benchmark run looks through the cinematic camera.
        bool benchmark;
    } cases[] = {{false, 0, 500.0, 1000.0, false}, {true, 2, 500.0, 1000.0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rogue_mode ? "rogue mode" : "normal");
        session_journey session;
        const fs::path user = session.journey.user_folder();
        game_settings_get_difficulty_settings().rogue_mode = c.rogue_mode;
        session.journey.application.custom_game.world_seed = journey_world::world_seed;
        session.journey.application.graphics.tree_quality = c.tree_quality;
        session.journey.application.custom_game.benchmark = c.benchmark ? 1 : 0;
        session.setup();
        c_game_state_logic& logic = *session.logic;

        EXPECT_EQ(logic.world_ready, 1);
        // The scene points at the logic's own operators rather than at a copy, so the logic has to
        // outlive the scene's use of them.
        EXPECT_EQ(session.journey.scene->scripts, &logic.script_operators);
        EXPECT_EQ(logic.script_operators.network, session.journey.session.get());
        EXPECT_EQ(session.journey.scene->trees.lod_distances[0], c.near);
        EXPECT_EQ(session.journey.scene->trees.lod_distances[1], c.far);
        EXPECT_EQ(logic.player_view.cinematic_camera, c.benchmark ? 1 : 0);
        // No tick has run yet, so the folder can only have come from setup itself.
        EXPECT_EQ(fs::is_directory(user / "saves" / "autosave"), !c.rogue_mode);
        // The fade in from black starts fully black.
        auto events = session.take_events();
        auto fades = session_journey::of_kind<c_event_logic_to_game_set_fade>(events);
        ASSERT_FALSE(fades.empty());
        EXPECT_EQ(fades.back()->colour, 0xFF000000u);

        // The save setup waited for is reported by the first tick.
        session.tick();
        // The assignment frees setup's events, so the pointers in fades must not be read from here
        // on.
        events = session.take_events();
        auto names = session_journey::of_kind<c_event_logic_to_game_set_resume_save_name>(events);
        if (c.rogue_mode)
            EXPECT_TRUE(names.empty());
        else
        {
            ASSERT_EQ(names.size(), 1u);
            EXPECT_STREQ(names[0]->name.c_str(), "autosave");
        }
        EXPECT_EQ(logic.save_task, nullptr);
    }
}

TEST(session_setup_net, unlock_everything_pays_and_unlocks_all_but_the_flagged_block_types)
{
    session_journey session;
    c_custom_game& game = session.journey.application.custom_game;
    game.world_seed = journey_world::world_seed;
    game.unlock_everything = 1;
    game.benchmark = 0;
    // A baseline career from the same application, so the sums below test only what unlocking
    // adds, whatever a new game starts with.
    c_game_data fresh;
    fresh.reset_for_new_game(session.journey.application);
    session.setup();

    const c_scene& world = *session.journey.scene;
    EXPECT_EQ(world.career.currency, fresh.currency + 1000000);
    EXPECT_EQ(world.career.research_points, fresh.research_points + 1000);
    uint32_t flagged = 0;
    for (const component_definition* definition : world.components.primary_definitions)
    {
        const bool locked = (definition->flags & never_unlocked_flags) != 0;
        flagged += locked ? 1 : 0;
        if (!locked)
        {
            EXPECT_TRUE(career_lists(world.career, definition->file_name)) << definition->file_name.c_str();
        }
        else if (!career_lists(fresh, definition->file_name))
        {
            // Reached only for flagged types a new career lacks; one it lists from the start would
            // be there without any unlocking.
            EXPECT_FALSE(career_lists(world.career, definition->file_name)) << definition->file_name.c_str();
        }
    }
    // Without at least one flagged type the locked branch would never run and the test would pass
    // having proved nothing.
    EXPECT_GT(flagged, 0u);
    EXPECT_EQ(session.logic->player_view.cinematic_camera, 0);
}

TEST(session_setup_net, a_saved_name_resumes_with_its_seed_and_an_unreadable_one_gives_a_new_world)
{
    session_journey session;
    c_custom_game& game = session.journey.application.custom_game;
    const fs::path user = session.journey.user_folder();
    game.world_seed = journey_world::world_seed;
    // This first setup writes the autosave that the first case below resumes.
    session.setup();
    ASSERT_TRUE(fs::is_directory(user / "saves" / "autosave"));

    struct
    {
        const char* name;
        bool resumes;
    } cases[] = {{"autosave", true}, {"missing", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.save_name.assign_c_string(c.name);
        // Differs from the saved seed, so the result shows which of the two won: resuming must
        // replace 999, a new world must keep it.
        game.world_seed = 999;
        session.setup();
        // A resumed world's seed is the saved one's; a new world keeps the asked one.
        EXPECT_EQ(game.world_seed, c.resumes ? uint32_t(journey_world::world_seed) : 999u);
        EXPECT_EQ(session.journey.scene->tile_layout.seed, game.world_seed);
        // A new world on the host writes "working" afresh with its first save.
        EXPECT_TRUE(fs::is_directory(user / "working"));
    }
    game.save_name.assign_c_string("");
}

TEST(session_setup_net, a_client_neither_empties_working_nor_saves)
{
    session_journey session;
    const fs::path user = session.journey.user_folder();
    fs::create_directories(user / "working");
    // The temporary stream closes at the end of this statement, so the marker file is complete
    // before setup runs.
    std::ofstream(user / "working" / "kept.txt") << "kept";
    session.journey.application.custom_game.world_seed = journey_world::world_seed;
    // Must come before setup, which takes the client's path by it, and is set back straight
    // afterwards so that later tests run as host.
    network_set_is_server(false);
    session.setup();
    network_set_is_server(true);
    EXPECT_TRUE(fs::exists(user / "working" / "kept.txt"));
    EXPECT_FALSE(fs::exists(user / "saves" / "autosave"));
    EXPECT_EQ(session.logic->save_task, nullptr);
}
