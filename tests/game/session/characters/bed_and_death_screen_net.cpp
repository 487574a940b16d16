/*
 * Drives the local player's bed, death screen and seat label steps and checks the events they
 * post, the requests they queue and the files they delete. Each call is followed by draining the
 * event queue, so a count covers only what that call posted. Repeated calls with the same value
 * are part of each table or case, since the code under test reports changes and not states. The
 * death screen cases use real folders under the session's user folder, made anew for each case and
 * removed after it.
 */
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/characters/session_tick_bed_step.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_analytics_progress.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_in_bed.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_resume_save_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "support/host_flag.h"
#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The local player's bed and death screen: the events to the main thread on changes only,
// the host's sleep request, and on the host the shortened wait and the rogue run's save
// deleted, in the shared session world with its user folder.

namespace
{

namespace fs = std::filesystem;

class bed_and_death_screen : public session_seated_world_test
{
protected:
    // The rogue mode rule and the save name live outside the fixture, so they are put back before
    // the base class takes the session down.
    void TearDown() override
    {
        game_settings_get_difficulty_settings().rogue_mode = kept_rogue_mode;
        session->world().career.rogue_mode_save = kept_rogue_save;
        session_seated_world_test::TearDown();
    }

    // Counts the sleep requests and empties the whole queue, so calling it again without new
    // activity gives 0. It also checks that each request found asks to stop sleeping; going to bed
    // sends none.
    uint32_t sleep_requests()
    {
        uint32_t count = 0;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
        {
            const c_client_to_server_request* request = requests().requests.get(i);
            if (request->kind == c_client_to_server_request_set_sleep::request_kind)
            {
                EXPECT_FALSE(static_cast<const c_client_to_server_request_set_sleep*>(request)->wants_sleep);
                ++count;
            }
        }
        requests().requests.clear();
        return count;
    }

    // A save folder with one file in the user folder's "saves".
    fs::path make_save(const char* name) const
    {
        // A name with a slash makes nested folders: "a/b" becomes "saves/a/b".
        const fs::path folder = fs::path(session->journey->user_folder()) / "saves" / name;
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the folder is returned.
        std::ofstream(folder / "scene.xml") << "<scene/>";
        return folder;
    }

    // Initialised when the fixture is built, which is before the test body can change either
    // value.
    const bool kept_rogue_mode = game_settings_get_difficulty_settings().rogue_mode;
    const mm_string kept_rogue_save = test_session_world::shared().world().career.rogue_mode_save;
};

} // namespace

TEST_F(bed_and_death_screen, the_bed_step_posts_on_changes_and_getting_up_asks_the_host_once)
{
    c_scene_object_character& player = live_character(0, 1.0, true);
    // Set so that the later check shows getting up clears it, and not that it was 0 all along.
    logic->player_view.cinematic_camera = 1;
    // The steps trace the changes: out of bed already posts 0, getting in posts 2, staying in
    // posts 0, getting up posts 2 and queues one sleep request, and staying up posts 0.
    const struct
    {
        bool in_bed;
        uint32_t posts;
        uint32_t sleep_requests;
    } steps[] = {{false, 0, 0}, {true, 2, 0}, {true, 0, 0}, {false, 2, 1}, {false, 0, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.in_bed);
        logic->character_set_in_bed(&network(), step.in_bed, &player, events);
        const auto posted = drain_events();
        EXPECT_EQ(posted.size(), step.posts);
        EXPECT_EQ(sleep_requests(), step.sleep_requests);
        EXPECT_EQ(logic->in_bed != 0, step.in_bed);
        // The details are checked only where something was posted; the two events are then one for
        // the bed state and one for the progress, 1 for in and 0 for out.
        if (step.posts == 0)
            continue;
        const auto bed = of_kind<c_event_logic_to_game_set_is_in_bed>(posted);
        const auto progress = of_kind<c_event_logic_to_game_analytics_progress>(posted);
        ASSERT_EQ(bed.size(), 1u);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(bed[0]->in_bed, step.in_bed);
        EXPECT_EQ(progress[0]->value, step.in_bed ? 1u : 0u);
    }
    EXPECT_EQ(logic->player_view.cinematic_camera, 0) << "getting up ends the cinematic camera";
    // The player is out of bed after the last step, so this would be a change; the null character
    // is what stops it.
    logic->character_set_in_bed(&network(), true, nullptr, events);
    EXPECT_TRUE(drain_events().empty()) << "without a character nothing changes";
}

TEST_F(bed_and_death_screen, the_death_screen_on_the_host_shortens_the_wait_and_deletes_the_rogue_save)
{
    // The wait starts at 3000 ticks and becomes 301 on the host with or without rogue mode, while
    // a client keeps 3000. Deleting needs the host, rogue mode and a usable name; posting the
    // resume name needs only the first two.
    const struct
    {
        const char* what;
        bool host;
        bool rogue_mode;
        const char* save_name;
        int32_t ticks_after;
        bool deleted;
        bool resume_name_posted;
    } cases[] = {
        {"host in rogue mode", true, true, "rogue_run", 301, true, true},
        {"host, rogue mode off", true, false, "rogue_run", 301, false, false},
        {"joined client in rogue mode", false, true, "rogue_run", 3000, false, false},
        {"a name that leaves its folder", true, true, "a/b", 301, false, true},
        {"an empty name", true, true, "", 301, false, true},
    };
    const fs::path saves = fs::path(session->journey->user_folder()) / "saves";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        host_flag host(c.host);
        game_settings_get_difficulty_settings().rogue_mode = c.rogue_mode;
        session->world().career.rogue_mode_save = mm_string(c.save_name);
        // Made for each case, because an earlier one may have deleted it. Both folders exist in
        // all cases, whichever name the career holds.
        const fs::path save = make_save("rogue_run");
        // A real folder behind the name "a/b", so its survival shows that a name with a separator
        // is refused and not merely missing.
        const fs::path nested = make_save("a/b");
        c_scene_object_character& player = live_character(0, 1.0, true);
        player.owner_record->pseudo_incapacitated_ticks = 3000;
        logic->in_bed = 1;

        logic->character_set_death_screen(session->platform, &network(), &player, true, events);
        EXPECT_EQ(player.owner_record->pseudo_incapacitated_ticks, c.ticks_after);
        EXPECT_EQ(!fs::exists(save), c.deleted);
        EXPECT_TRUE(fs::exists(nested / "scene.xml"));
        // Joining an empty name to the saves folder gives the saves folder itself, so deleting by
        // that name would take all the saves with it.
        EXPECT_TRUE(fs::is_directory(saves));
        EXPECT_TRUE(player.third_person_view);
        EXPECT_EQ(logic->in_bed, 0) << "a dying character leaves its bed";
        auto posted = drain_events();
        const auto names = of_kind<c_event_logic_to_game_set_resume_save_name>(posted);
        ASSERT_EQ(names.size(), c.resume_name_posted ? 1u : 0u);
        if (c.resume_name_posted)
        {
            // The posted name is empty, which leaves no save to resume from, also in the cases
            // where nothing was deleted.
            EXPECT_EQ(names[0]->name.length, 0u);
        }
        const auto shown = of_kind<c_event_logic_to_game_set_is_death_screen>(posted);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0]->shown);

        // Shown already: nothing again.
        logic->character_set_death_screen(session->platform, &network(), &player, true, events);
        EXPECT_TRUE(drain_events().empty());
        // Hiding is a change again, so it posts one event and also turns the third person view
        // off.
        logic->character_set_death_screen(session->platform, &network(), &player, false, events);
        posted = drain_events();
        ASSERT_EQ(of_kind<c_event_logic_to_game_set_is_death_screen>(posted).size(), 1u);
        EXPECT_FALSE(player.third_person_view);
        requests().requests.clear();
        fs::remove_all(save);
        // Removes the outer folder with the nested save in it, so the next case starts without
        // either.
        fs::remove_all(saves / "a");
    }
}

TEST_F(bed_and_death_screen, the_tick_clears_the_seat_labels_while_the_player_sits_nowhere)
{
    // A seated player keeps its seat's labels.
    c_scene_object_character& player = live_character(0, 1.0, true);
    // The player sits nowhere yet, so this step posts one label event, with the labels hidden.
    session_tick_bed_step(*logic, network(), player, events);
    auto posted = drain_events();
    auto labels = of_kind<c_event_logic_to_game_update_pilot_seat_labels>(posted);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FALSE(labels[0]->shown);

    ASSERT_NE(spawn_blocks({"seat"}, {{"seat", {0, 0, 0}}}), nullptr);
    auto* seat = block_at<c_scene_vehicle_component_seat>(*vehicle, {0, 0, 0});
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), player, *seat, &events));
    // Sitting down may post events of its own; they are dropped so that the check below sees only
    // what the tick posts.
    drain_events();
    session_tick_bed_step(*logic, network(), player, events);
    posted = drain_events();
    EXPECT_TRUE(of_kind<c_event_logic_to_game_update_pilot_seat_labels>(posted).empty());
    logic->session_leave_seat(&network(), player, &events);
}
