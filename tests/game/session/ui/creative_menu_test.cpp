/*
 * Runs the creative menu against a real c_game_state_logic and checks what its controls show, who
 * may use them and what they send. A changed rule takes two paths: it is posted to to_logic for
 * the local logic and queued in data.network.outgoing_requests for the host. logic_tick applies
 * the posts to the live settings and copies those into frame, and sync hands frame back to the
 * menu along with the weather. A test calls make_menu before sync, and often step before it reads
 * whether a control is enabled. The live settings are shared by the whole process, so the fixture
 * saves and restores them.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider_min_max.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/view/c_render_frame.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{

// The codes the simulation state gives the menu.
constexpr int32_t menu_codes[c_ui_creative_menu::command_count] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 95, 18, 19, 20};

// No wave, no storm, calm weather.
weather_ui_data calm_weather()
{
    weather_ui_data w;
    // Phase 2 with no progress is the resting state. The same phase with progress still above 0 is
    // a falling wave, which blocks new spawns.
    w.wave_phase = 2;
    return w;
}

// Reduces the settings to the bytes that serialise writes, so two records compare equal when they
// would send the same data, whatever their other fields hold.
std::vector<uint8_t> sync_bytes(c_creative_menu_settings settings)
{
    mm_byte_buffer buffer;
    mm_stream stream(&buffer, true, true);
    settings.serialise(stream);
    // Copies just the part the stream has used, so spare room in the buffer cannot affect a
    // comparison.
    return std::vector<uint8_t>(buffer.data, buffer.data + stream.used());
}

class creative_menu_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        // Saved before a test can change anything, since several tests write to the live record
        // directly.
        kept = game_settings_get();
        world = std::make_unique<c_scene>();
        logic = std::make_unique<c_game_state_logic>(world.get());
        // The frame starts out equal to the live settings, so a first sync does not look like a
        // change made by the host.
        frame.settings = game_settings_get();
    }

    void TearDown() override
    {
        widget_root_test::TearDown();
        // Comes after the base teardown, so the saved values also replace anything written to the
        // live settings during it.
        game_settings_get() = kept;
    }

    // Built as the simulation state builds it, from the live settings.
    c_ui_creative_menu* make_menu()
    {
        // The menu gets pointers to the fixture's own data and to_logic, which is how the tests
        // can read its requests and hand its posts to the logic.
        menu = screen->add_child(ui.ctx, new c_ui_creative_menu(0.3f, 0.0f, 0.6f, 1.7f, 4, menu_codes, &data,
                                                                 &to_logic, clock));
        return menu;
    }

    // Passes the fixture's frame as it stands, so a test can play a change by the host by editing
    // frame.settings first.
    void sync(bool admin, const weather_ui_data& weather = calm_weather(), bool photo_mode = false)
    {
        menu->sync_with_session(ui.ctx, frame, admin, weather, photo_mode);
    }

    // The logic's tick start and the frame it publishes afterwards.
    void logic_tick()
    {
        // The posts are applied before the frame is filled, so the frame carries their result. The
        // serial goes with it and tells the menu how many of its own posts the settings already
        // include.
        logic->apply_game_to_logic_events(to_logic, server_event_applier_context{});
        frame.settings = game_settings_get();
        frame.settings_serial = logic->applied_settings_serial;
    }

    // Keeps the queue's order, so a test can check the sequence of requests as well as their
    // kinds.
    std::vector<uint32_t> request_kinds() const
    {
        std::vector<uint32_t> kinds;
        for (const c_client_to_server_request* request : data.network.outgoing_requests.requests)
            kinds.push_back(request->kind);
        return kinds;
    }

    template <class R>
    const R& request(uint32_t index) const
    {
        // Stands in when the kind does not match. The caller still gets a valid reference, and the
        // test goes on with a recorded failure instead of reading the request as the wrong type.
        static const R none;
        // The index must be that of a queued request, because the entry's kind is read straight
        // away. The tests assert what is in the queue before they call this.
        const c_client_to_server_request* r = data.network.outgoing_requests.requests.get(index);
        if (r->kind != R::request_kind)
        {
            ADD_FAILURE() << "request " << index << " is of kind " << r->kind << ", not " << R::request_kind;
            return none;
        }
        return *static_cast<const R*>(r);
    }

    void clear_requests() { data.network.outgoing_requests.requests.clear(); }

    void click(const mm_ui_element& element)
    {
        // Aims at the middle of the element and goes through the root, so the click reaches a
        // control the way a player's would and depends on what is shown there.
        const mm_vec2 at = corner(element);
        click_at(at.x + element.width * 0.5f, at.y + element.height * 0.5f);
    }

    game_settings kept;
    // Declared before logic, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the logic goes first.
    std::unique_ptr<c_scene> world;
    std::unique_ptr<c_game_state_logic> logic;
    c_application_data data;
    c_event_game_to_logic_queue to_logic;
    c_world_clock clock;
    c_render_frame frame;
    c_ui_creative_menu* menu = nullptr;
};

// The enabled flag that counts is the one on the inner button, not one on the widget around it.
// The overload for sliders reads the handle in the same way.
bool creative_enabled(const c_ui_element_text_icon_button* button)
{
    return button->button->enabled != 0;
}

bool creative_enabled(const c_ui_element_slider* slider)
{
    return slider->handle->enabled != 0;
}

} // namespace

TEST(creative_menu_texts, every_quoted_id_reads_the_menus_text)
{
    // The texts are built in, so a bare file system is enough and no widget root is needed.
    mm_file_system files;
    localisation_register_builtin_texts(files);
    // The comparison is exact: id 1143 keeps its trailing space, and id 2223 is in capitals.
    const std::pair<uint32_t, const char*> quoted[] = {
        {1134, "CUSTOM OPTIONS"}, {1135, "Override Time"}, {1136, "Clean All Vehicles"}, {1137, "Vehicle Cleanup"},
        {1138, "Respawning"}, {1139, "Vehicle Spawning"}, {1140, "Teleport"}, {1141, "No-Clip"},
        {1142, "Name Plates"}, {1143, "Allow "}, {1144, "3D Waypoints"}, {1145, "Map Vehicles"},
        {1146, "Map Players"}, {1147, "Engine Overheating"}, {1148, "Disable Weapons"}, {1149, "Infinite Ammo"},
        {1150, "Infinite Fuel"}, {1151, "Infinite Electric"}, {1152, "Infinite Resources"},
        {1153, "Sunrise/Sunset Time"}, {1154, "Day/Night Duration"}, {1155, "Current Time"}, {1156, "Off"},
        {1157, "On"}, {1158, "Override Weather"}, {1159, "Fog"}, {1160, "Wind"}, {1161, "Rain"}, {1162, "Snow"},
        {1163, "Spawn Tsunami"}, {1164, "Cancel Tsunami"}, {1165, "Reveal the Map"}, {923, "Vehicle Damage"},
        {925, "Player Damage"}, {927, "NPC Damage"}, {933, "Teleport Vehicles"}, {935, "Fast Travel"},
        {945, "Unlock All Components"}, {946, "Unlock All Properties"}, {1105, "Megalodon"},
        {1926, "Third Person Vehicle"}, {1981, "Clean Radiation"}, {2038, "Spawn Whirlpool"},
        {2039, "Cancel Whirlpool"}, {2040, "Spawn Tornado"}, {2041, "Cancel Tornado"}, {2042, "Spawn Meteor"},
        {2044, "Spawn Volcanic Eruption"}, {2160, "Kraken"}, {2163, "Sea Monsters"}, {2164, "Lightning"},
        {2187, "Aggressive Animals"}, {2222, "Override Wind Direction"}, {2223, "LOCK SETTINGS"},
        {488, "Third Person"}, {877, "Photo Mode"}};
    for (const auto& [id, text] : quoted)
        EXPECT_STREQ(localisation_get_text(id).c_str(), text) << "id " << id;
}

// Who may use which control, after one step.
TEST_F(creative_menu_test, controls_follow_the_lock_the_admin_flag_and_the_host)
{
    // The first three fields are the situation, the last two what the menu must then allow.
    struct role
    {
        bool host;
        bool lock;
        bool admin;
        bool rules_enabled;
        bool lock_enabled;
    };
    // The rows amount to two rules. The lock box is open to a host or an admin; the other controls
    // are open to those two and, while the lock is off, to everyone. In the third row a plain
    // client may change the rules but not the lock.
    const role roles[] = {
        {false, true, false, false, false},
        {false, true, true, true, true},
        {false, false, false, true, false},
        {true, true, false, true, true},
    };
    for (const role& r : roles)
    {
        SCOPED_TRACE(testing::Message() << "host " << r.host << " lock " << r.lock << " admin " << r.admin);
        host_flag hosting(r.host);
        make_menu();
        // The lock and the admin flag are written straight into the menu in place of a sync, so
        // the step below has to carry them to the controls by itself.
        menu->published_settings.game_mode_settings.host_lock = r.lock;
        menu->local_admin = r.admin;
        // Only the time override is on.
        menu->override_time_selector->picker->set_value(true, true);
        step();

        EXPECT_EQ(menu->lock_checkbox->button->enabled != 0, r.lock_enabled);
        EXPECT_EQ(menu->lock_checkbox->checked != 0, r.lock);
        // Starts at 1 because rule 0 is the lock itself, which follows the stricter rule checked
        // above.
        for (uint32_t i = 1; i < c_ui_creative_menu::rule_count; ++i)
            EXPECT_EQ(menu->checkboxes[i]->button->enabled != 0, r.rules_enabled) << "rule " << i;
        for (auto* selector : {menu->override_time_selector, menu->override_wind_selector,
                               menu->override_weather_selector})
            EXPECT_EQ(selector->picker->enabled, r.rules_enabled);
        // The tsunami and whirlpool buttons are left out, as they also depend on the running wave
        // and have their own test.
        for (auto* button : {menu->clean_radiation_button, menu->clean_all_vehicles_button, menu->reveal_map_button,
                             menu->unlock_properties_button, menu->megalodon_button, menu->kraken_button,
                             menu->spawn_tornado_button, menu->cancel_tornado_button, menu->meteor_button,
                             menu->volcanic_eruption_button})
            EXPECT_EQ(creative_enabled(button), r.rules_enabled);
        // The time sliders with their override on, the others never.
        EXPECT_EQ(creative_enabled(menu->current_time_slider), r.rules_enabled);
        EXPECT_EQ(creative_enabled(menu->day_night_slider), r.rules_enabled);
        EXPECT_EQ(menu->sunrise_sunset_slider->low_handle->enabled != 0, r.rules_enabled);
        EXPECT_EQ(menu->sunrise_sunset_slider->high_handle->enabled != 0, r.rules_enabled);
        EXPECT_FALSE(creative_enabled(menu->wind_direction_slider));
        for (auto* slider : {menu->fog_slider, menu->wind_slider, menu->rain_slider})
            EXPECT_FALSE(creative_enabled(slider->slider));

        // Each row gets a menu of its own, so no control keeps its state from the previous role.
        screen->remove_child(ui.ctx, menu);
        menu = nullptr;
    }
}

TEST_F(creative_menu_test, the_rain_slider_reads_snow_in_winter)
{
    // Set before the menu is built, because nothing steps or syncs it before the checks: the label
    // is chosen during construction.
    game_settings_get().season_flags = game_settings::season_christmas;
    make_menu();
    EXPECT_STREQ(menu->rain_slider->label_text->text.c_str(), "Snow");
    EXPECT_STREQ(menu->fog_slider->label_text->text.c_str(), "Fog");
    EXPECT_STREQ(menu->wind_slider->label_text->text.c_str(), "Wind");
}

// Two clicks before the host answers: two requests, the second back at the first value; the
// session's settings change only when the logic takes the posts.
TEST_F(creative_menu_test, a_rule_click_posts_the_flip_and_asks_the_host)
{
    host_flag hosting(true);
    // Read from the live settings instead of assumed, so the test holds for either default.
    const bool first = game_settings_get().difficulty_settings.vehicle_damage;
    make_menu();
    step();
    c_ui_element_checkbox* box = menu->checkboxes[1];
    // Ties index 1 to the rule the test reads. If the rules were reordered, it would stop here and
    // not fail on an unrelated value.
    ASSERT_STREQ(menu->checkbox_labels[1]->text.c_str(), "Vehicle Damage");

    click(*box);
    step();
    EXPECT_EQ(box->checked != 0, !first) << "the change shows before the logic applied it";
    EXPECT_EQ(game_settings_get().difficulty_settings.vehicle_damage, first);
    click(*box);
    step();
    EXPECT_EQ(box->checked != 0, first);

    // Kind 70 is the request that carries the creative menu settings. The second one is back at
    // the first value because the menu flips its own pending value; flipping the live one, still
    // unchanged, would have sent !first twice.
    ASSERT_EQ(request_kinds(), (std::vector<uint32_t>{70, 70}));
    EXPECT_EQ(request<c_client_to_server_request_sync_creative_menu_settings>(0).settings.vehicle_damage, !first);
    EXPECT_EQ(request<c_client_to_server_request_sync_creative_menu_settings>(1).settings.vehicle_damage, first);

    // The third flip. The queue now holds !first, first and !first, and the live value stays put
    // until the logic takes them.
    click(*box);
    EXPECT_EQ(game_settings_get().difficulty_settings.vehicle_damage, first);
    // Applies the three posts in order, so the last one decides and the live value ends at !first.
    logic_tick();
    EXPECT_EQ(game_settings_get().difficulty_settings.vehicle_damage, !first);
    // This frame already includes the menu's posts, so taking over its settings does not turn the
    // box back.
    sync(true);
    step();
    EXPECT_EQ(box->checked != 0, !first);

    // A change of the host's later on shows once the menu's posts are applied.
    frame.settings.difficulty_settings.vehicle_damage = first;
    // The serial is unchanged, but no post of the menu is outstanding, so the frame's value now
    // wins over the one the menu showed.
    sync(true);
    step();
    EXPECT_EQ(box->checked != 0, first);
}

TEST_F(creative_menu_test, unlock_all_components_stays_local)
{
    host_flag hosting(true);
    // A copy, not a reference, since the logic changes the live record further down.
    const game_settings before = game_settings_get();
    make_menu();
    step();
    ASSERT_STREQ(menu->checkbox_labels[9]->text.c_str(), "Unlock All Components");
    click(*menu->checkboxes[9]);

    // The click still sends the usual request. What keeps the unlock local is that the bytes
    // compared below match the settings from before the click.
    ASSERT_EQ(request_kinds(), (std::vector<uint32_t>{70}));
    EXPECT_EQ(sync_bytes(request<c_client_to_server_request_sync_creative_menu_settings>(0).settings),
              sync_bytes(creative_menu_settings_current(before)));
    // The unlock reaches the live settings by the post alone.
    logic_tick();
    EXPECT_EQ(game_settings_get().game_mode_settings.unlock_all_components,
              !before.game_mode_settings.unlock_all_components);
}

TEST_F(creative_menu_test, both_cancel_buttons_queue_the_one_cancel_code)
{
    host_flag hosting(true);
    make_menu();
    weather_ui_data wave = calm_weather();
    // Phase 0 is a rising wave, the phase in which a cancel button shows. Kind 0 brings up the
    // tsunami's and kind 1 the whirlpool's.
    wave.wave_phase = 0;
    wave.wave_progress = 0.4f;
    for (int32_t kind : {0, 1})
    {
        wave.wave_kind = kind;
        // Sync swaps the visible button of each pair and has to come before the click, which would
        // otherwise land on the spawn button.
        sync(true, wave);
        step();
        click(kind == 0 ? *menu->cancel_tsunami_button : *menu->cancel_whirlpool_button);
    }
    std::vector<uint32_t> codes;
    for (uint32_t i = 0; i < ui.commands.size(); ++i)
        codes.push_back(ui.commands.get(i));
    // Code 9 is the third entry of menu_codes. Both buttons share it, so the code does not say
    // which kind of wave is being cancelled.
    EXPECT_EQ(codes, (std::vector<uint32_t>{9, 9}));
}

TEST_F(creative_menu_test, switching_the_time_override_on_sends_the_whole_time_at_once)
{
    host_flag hosting(true);
    make_menu();
    // A first sync with the override still off, then an emptied queue, so that what is counted
    // below comes from the switch alone.
    sync(true);
    clear_requests();

    menu->override_time_selector->picker->set_value(true, true);
    sync(true);
    // Kind 48 stops the clock, 47 sets the time and 73 sets the daylight hours. The time goes out
    // again after the daylight hours, as it also does when the sunrise and sunset handles move
    // further down.
    ASSERT_EQ(request_kinds(), (std::vector<uint32_t>{48, 47, 73, 47}));
    EXPECT_FALSE(request<c_client_to_server_request_set_time_of_day_stepping>(0).is_stepping);
    const auto& daylight = request<c_client_to_server_request_set_daylight_hours>(2);
    EXPECT_EQ(daylight.day_length, 60u);
    // Hours go out as fractions of a day: 6:00 is 6 / 24 = 0.25 and 19:00 is 19 / 24, about 0.79.
    EXPECT_FLOAT_EQ(daylight.sunrise, 6.0f / 24.0f);
    EXPECT_FLOAT_EQ(daylight.sunset, 19.0f / 24.0f);
    clear_requests();

    // Held still, nothing more.
    sync(true);
    EXPECT_TRUE(request_kinds().empty());

    // The right end asks for the last minute of the day.
    menu->current_time_slider->set_value(ui.ctx, 1.0f);
    sync(true);
    ASSERT_EQ(request_kinds(), (std::vector<uint32_t>{47}));
    // Just short of 1, which would already be the next midnight: 0.9999 of 1440 minutes is
    // 1439.86, and that reads as 23:59.
    EXPECT_FLOAT_EQ(request<c_client_to_server_request_set_time_of_day_percent>(0).day_fraction, 0.9999f);
    EXPECT_STREQ(menu->current_time_slider->value_text->text.c_str(), "23:59");
    clear_requests();

    // Crossed handles: sunrise is the smaller.
    menu->sunrise_sunset_slider->set_values(ui.ctx, 18.0f, 5.0f);
    sync(true);
    // A new day length or daylight span brings the time with it, although the time slider has not
    // moved.
    ASSERT_EQ(request_kinds(), (std::vector<uint32_t>{73, 47}));
    EXPECT_FLOAT_EQ(request<c_client_to_server_request_set_daylight_hours>(0).sunrise, 5.0f / 24.0f);
    EXPECT_FLOAT_EQ(request<c_client_to_server_request_set_daylight_hours>(0).sunset, 18.0f / 24.0f);
    // The texts stay with their handles, so the low one reads 18:00 even though the request above
    // sent 5 / 24 as sunrise.
    EXPECT_STREQ(menu->sunrise_sunset_slider->low_text->text.c_str(), "18:00");
    EXPECT_STREQ(menu->sunrise_sunset_slider->high_text->text.c_str(), "05:00");

    // The switch went to the logic, not into the live record.
    EXPECT_FALSE(game_settings_get().game_mode_settings.override_time);
    logic_tick();
    EXPECT_TRUE(game_settings_get().game_mode_settings.override_time);
}

TEST_F(creative_menu_test, without_overrides_the_sliders_follow_the_reported_values)
{
    host_flag hosting(true);
    make_menu();
    // The values are fog and rain, then wind after the context, as the sent_ checks below show.
    menu->set_initial_values(0.2f, 0.3f, ui.ctx, 0.4f, 0.0f);
    weather_ui_data weather = calm_weather();
    weather.weather_fog = 0.61f;
    weather.weather_rain = 0.07f;
    weather.weather_wind = 1.0f;
    weather.time_of_day = 0.5f;
    // A direction of minus pi has to read as 0 on the slider.
    weather.wind_direction = -std::numbers::pi_v<float>;
    sync(true, weather);

    // Weather is reported as a fraction from 0 to 1, while the sliders count in percent: 0.61
    // becomes 61.
    EXPECT_FLOAT_EQ(menu->fog_slider->slider->get_value(), 61.0f);
    EXPECT_FLOAT_EQ(menu->rain_slider->slider->get_value(), 7.0f);
    EXPECT_FLOAT_EQ(menu->wind_slider->slider->get_value(), 100.0f);
    // Following a report moves the sliders but leaves the sent_ fields at their initial values,
    // because nothing has gone out.
    EXPECT_FLOAT_EQ(menu->sent_fog, 0.2f);
    EXPECT_FLOAT_EQ(menu->sent_rain, 0.3f);
    EXPECT_FLOAT_EQ(menu->sent_wind, 0.4f);
    // The tolerance is about one minute of the day, 1 / 1440 = 0.00069.
    EXPECT_NEAR(menu->current_time_slider->get_value(), 0.5f, 0.0007f);
    EXPECT_STREQ(menu->current_time_slider->value_text->text.c_str(), "12:00");
    EXPECT_FLOAT_EQ(menu->wind_direction_slider->get_value(), 0.0f);
    EXPECT_TRUE(request_kinds().empty());
}

TEST_F(creative_menu_test, the_wave_buttons_and_timeline_follow_the_wave)
{
    // The first four fields are what is reported about the wave, the rest what the bars and
    // buttons must show for it.
    struct wave_case
    {
        int32_t phase;
        int32_t kind;
        float progress;
        int32_t hold;
        float rise, hold_fill, fall;
        bool cancel_tsunami, cancel_whirlpool, spawns_enabled;
    };
    // The bars fill one after another, and those of finished phases stay full. Falling progress
    // counts down, so 0.25 left fills the last bar to 1 - 0.25 = 0.75. A cancel button shows while
    // its own kind of wave is rising, not while it holds or falls.
    const wave_case cases[] = {
        {2, 0, 0.0f, 0, 0.0f, 0.0f, 0.0f, false, false, true},
        {0, 1, 0.5f, 0, 0.5f, 0.0f, 0.0f, false, true, false},
        {1, 0, 0.0f, 4500, 1.0f, 0.75f, 0.0f, false, false, false},
        // Falling: the wave counts as over, though nothing can start yet.
        {2, 0, 0.25f, 0, 1.0f, 1.0f, 0.75f, false, false, false},
    };
    host_flag hosting(true);
    make_menu();
    for (const wave_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " progress " << c.progress);
        weather_ui_data w = calm_weather();
        w.wave_phase = c.phase;
        w.wave_kind = c.kind;
        w.wave_progress = c.progress;
        w.wave_hold_ticks = c.hold;
        sync(true, w);
        EXPECT_FLOAT_EQ(menu->wave_bar_rise->fraction, c.rise);
        EXPECT_FLOAT_EQ(menu->wave_bar_hold->fraction, c.hold_fill);
        EXPECT_FLOAT_EQ(menu->wave_bar_fall->fraction, c.fall);
        // A spawn button and its cancel button share one place, so exactly one of the two may be
        // visible.
        EXPECT_EQ(menu->cancel_tsunami_button->visible != 0, c.cancel_tsunami);
        EXPECT_EQ(menu->spawn_tsunami_button->visible != 0, !c.cancel_tsunami);
        EXPECT_EQ(menu->cancel_whirlpool_button->visible != 0, c.cancel_whirlpool);
        EXPECT_EQ(menu->spawn_whirlpool_button->visible != 0, !c.cancel_whirlpool);
        EXPECT_EQ(creative_enabled(menu->spawn_tsunami_button), c.spawns_enabled);
        EXPECT_EQ(creative_enabled(menu->spawn_whirlpool_button), c.spawns_enabled && !c.cancel_whirlpool);
        EXPECT_EQ(creative_enabled(menu->cancel_whirlpool_button), c.cancel_whirlpool);
    }

    // A locked client that is no admin starts nothing, even with no wave running.
    host_flag client(false);
    // The lock goes into both records: the step works from the menu's published settings, and the
    // sync after it brings in the frame's.
    menu->published_settings.game_mode_settings.host_lock = true;
    frame.settings.game_mode_settings.host_lock = true;
    step();
    // Calm weather ends the last case's falling wave, so the spawn buttons are off because of the
    // role and not because of a wave.
    sync(false, calm_weather());
    EXPECT_FALSE(creative_enabled(menu->spawn_tsunami_button));
    EXPECT_FALSE(creative_enabled(menu->spawn_whirlpool_button));
    EXPECT_FALSE(creative_enabled(menu->spawn_tornado_button));
}

TEST_F(creative_menu_test, photo_mode_and_the_logics_own_overrides_send_nothing)
{
    host_flag hosting(true);
    make_menu();
    weather_ui_data storm = calm_weather();
    storm.storm_active = 1;
    storm.weather_fog = 0.5f;
    // With the override still off, the fog slider follows the report to 50 and the tornado pair
    // switches to its cancel button.
    sync(true, storm);
    menu->override_weather_selector->picker->set_value(true, true);
    // The weather override has just been switched on, which would normally send values, but in
    // photo mode this sync sends nothing.
    sync(true, calm_weather(), true);
    EXPECT_TRUE(request_kinds().empty());
    // The slider and the tornado pair still show the storm, although the photo mode sync was given
    // calm weather: it left the controls as they were.
    EXPECT_FLOAT_EQ(menu->fog_slider->slider->get_value(), 50.0f);
    EXPECT_FALSE(menu->spawn_tornado_button->visible);
    EXPECT_TRUE(menu->cancel_tornado_button->visible);

    // Kind 66: the logic set all three itself.
    menu->set_visible(false);
    menu->show_override_values(true, true, true);
    // The three switches come on while the menu is hidden, and a sync afterwards must not take
    // them for the player's own changes and send them back.
    sync(true, storm);
    EXPECT_TRUE(menu->override_time_selector->picker->get_value());
    EXPECT_TRUE(menu->override_wind_selector->picker->get_value());
    EXPECT_TRUE(menu->override_weather_selector->picker->get_value());
    EXPECT_TRUE(request_kinds().empty());
}

TEST_F(creative_menu_test, the_day_slider_offers_one_then_tens)
{
    make_menu();
    std::set<float> offered;
    // Moves the handle from end to end in 1001 steps. The set keeps one copy of each value, so one
    // that is skipped or extra shows up in the comparison.
    for (int i = 0; i <= 1000; ++i)
    {
        menu->day_night_slider->fraction = float(i) / 1000.0f;
        offered.insert(menu->day_night_slider->get_value());
    }
    // Thirteen values: 1, then 10 to 120 in tens. Whole numbers this small are exact in a float,
    // so the sets can be compared directly.
    std::set<float> expected{1.0f};
    for (int v = 10; v <= 120; v += 10)
        expected.insert(float(v));
    EXPECT_EQ(offered, expected);
}

// The sliders start at whole percents: a scene value between two sends once it shows.
TEST_F(creative_menu_test, the_first_visible_frame_sends_only_a_value_the_slider_rounded)
{
    host_flag hosting(true);
    // Switched on before the menu is built, so the override is already on in its first sync and no
    // click is involved.
    game_settings_get().game_mode_settings.override_weather = true;
    frame.settings = game_settings_get();
    // 0.12 is a whole percent and survives the slider unchanged, while 0.125 is 12.5 percent and
    // becomes 13.
    for (const float wind : {0.12f, 0.125f})
    {
        SCOPED_TRACE(wind);
        make_menu();
        menu->set_initial_values(0.5f, 0.25f, ui.ctx, wind, 0.0f);
        sync(true);
        // Collects the weather requests alone, so that any other kind sent in the first sync does
        // not count against the case.
        std::vector<uint32_t> weather_requests;
        for (uint32_t kind : request_kinds())
            if (kind == c_client_to_server_request_set_weather_parameters::request_kind)
                weather_requests.push_back(kind);
        // An exact comparison works here because both sides come from the same literal.
        if (wind == 0.12f)
            EXPECT_TRUE(weather_requests.empty());
        else
        {
            ASSERT_EQ(weather_requests.size(), 1u);
            const auto& sent = request<c_client_to_server_request_set_weather_parameters>(0);
            // The request carries the slider's value, 13 / 100, and not the scene's 0.125. Fog and
            // rain travel in the same request and keep their values, since 50 and 25 are whole
            // percents.
            EXPECT_FLOAT_EQ(sent.wind, 0.13f);
            EXPECT_FLOAT_EQ(sent.fog, 0.5f);
            EXPECT_FLOAT_EQ(sent.rain, 0.25f);
        }
        // The queue belongs to the fixture and outlives the menu, so it has to be emptied before
        // the next wind value is counted.
        clear_requests();
        screen->remove_child(ui.ctx, menu);
    }
}
