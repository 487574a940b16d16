/*
 * Lets tests drive the simulation state without its real HUD, menus or map. The fixture builds a
 * state on its own scene, application data and event queue, and a test feeds it commands and logic
 * events directly, on the test's own thread. What the state does in answer is read back from two
 * sides: the game-to-logic events and outgoing requests it queued, and the calls written down by
 * the recording map, HUD service and menus service. Those recorders also serve canned answers,
 * such as a waypoint or photo-mode values, which the test sets beforehand. SetUp has to run before
 * any helper, since the helpers work through the state it makes.
 */
#pragma once

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/world/scene/c_scene.h"

#include "support/dev_ui_pointer.h"
#include "support/session_screen_root.h"
#include "support/ui_widget_sprites.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The map as the HUD would make it: it records its cards and reports each card's style to
// the callback the state gave, as the HUD's notification list does.
class recording_mission_map : public c_mission_map_base
{
public:
    // The kind is stored before the callback runs, so a callback that looks at the map already
    // finds its own card last in the list. Title and text are dropped.
    void notify(const mm_string& title, const mm_string& text, int32_t kind) override
    {
        (void)title, (void)text;
        kinds.push_back(kind);
        if (callback != nullptr)
            callback(user, kind);
    }
    // Counts calls that brought at least one reward: the comparison adds 1 or 0, so lists of 2, 0
    // and 3 records leave the count at 2.
    void notify_reward(const mm_queue<mission_reward_record>& rewards) override { reward_lists += rewards.size() > 0; }

    // May stay null, and then cards are only recorded. When it is set, `user` is handed back to it
    // unchanged with each kind.
    c_game_state_hud::notification_callback callback = nullptr;
    void* user = nullptr;
    std::vector<int32_t> kinds;
    int reward_lists = 0;
};

// The HUD service's calls as the simulation state makes them.
class recording_hud_service : public c_game_state_hud
{
public:
    void render_map(c_map_render_data&, c_map_render_data*) override {}

    struct currency
    {
        std::string text;
        uint32_t text_color = 0;
        uint32_t icon_color = 0;
    };
    void show_currency_display(c_mission_map_base&, uint32_t steps) override { currency_shows.push_back(steps); }
    void set_currency_display(c_mission_map_base&, const mm_string& text, uint32_t text_color, uint32_t icon_color,
                              int32_t, int32_t) override
    {
        // The text is copied into a std::string, so the record stays readable after the caller's
        // string is gone. The last two integers of the call are not kept.
        currencies.push_back({text.c_str(), text_color, icon_color});
    }
    void set_sleep_menu_panels(mm_ui_context&, mm_ui_element&, bool sleeping, bool bed) override
    {
        sleep_panels.push_back({sleeping, bed});
    }
    void update_health_ui(c_mission_map_base&, uint32_t flags, float health, float oxygen, bool, float air,
                          float warmth) override
    {
        // One row per call in the order flags, health, oxygen, air, warmth. The flags become a
        // float to share the row, which is exact only up to 2^24; the unnamed bool is left out.
        health_updates.push_back({float(flags), health, oxygen, air, warmth});
    }
    void set_tooltip_bar_fill(mm_ui_context&, c_ui_element_composite_ext& bar, float fill) override
    {
        // Fills keep the whole history of calls, while the colours below keep only the last one
        // set for each bar. In both, the bar's address serves as identity and is never followed
        // here.
        fills.push_back({&bar, fill});
    }
    void set_tooltip_bar_color(mm_ui_context&, c_ui_element_composite_ext& bar, uint32_t color) override
    {
        colors[&bar] = color;
    }
    void add_data_table_entry(mm_ui_context&, c_ui_vehicle_component_data_table&, const mm_string& label,
                              const mm_string& text, uint32_t, uint32_t) override
    {
        // Entries of every table land in the one list as "label=text", and clearing any table
        // empties it, so it holds what was added since the last clear.
        chips.push_back(std::string(label.c_str()) + "=" + text.c_str());
    }
    void clear_data_table(mm_ui_context&, c_ui_vehicle_component_data_table&) override { chips.clear(); }
    void set_time_and_date(c_mission_map_base&, float, const world_date_time&, bool shown) override
    {
        clock_shown.push_back(shown);
    }
    bool get_map_waypoint(c_mission_map_base&, double& x, double& z) override
    {
        // Both coordinates are written even when the answer is false, so a caller has to go by the
        // return value and not by changed numbers.
        x = waypoint_x;
        z = waypoint_z;
        return has_waypoint;
    }
    void set_map_vehicle_popup(c_mission_map_base& map, uint32_t value) override
    {
        vehicle_popups.push_back({&map, value});
    }

    std::vector<uint32_t> currency_shows;
    std::vector<currency> currencies;
    std::vector<std::pair<bool, bool>> sleep_panels;
    std::vector<std::vector<float>> health_updates;
    std::vector<std::pair<c_ui_element_composite_ext*, float>> fills;
    std::map<c_ui_element_composite_ext*, uint32_t> colors;
    std::vector<std::string> chips;
    // Whether each time-and-date call showed the HUD clock.
    std::vector<bool> clock_shown;
    bool has_waypoint = false;
    double waypoint_x = 0.0;
    double waypoint_z = 0.0;
    // The map and the value of each vehicle-popup call.
    std::vector<std::pair<c_mission_map_base*, uint32_t>> vehicle_popups;
};

// The menus service with a photo-mode panel whose values and sliders the test sets.
class recording_menus_service : public c_game_state_menus
{
public:
    int32_t get_photo_mode_value(mm_ui_element&, const mm_string& name) override
    {
        // Looked up with find, not with [], so asking for a name the test never set answers 0
        // without adding it to the map.
        const auto found = values.find(name.c_str());
        return found != values.end() ? found->second : 0;
    }
    bool get_photo_mode_slider(mm_ui_element&, uint32_t index, photo_mode_slider& out) override
    {
        // Past the last slider the answer is false and `out` is left as it was; a caller that
        // counts up until false sees exactly the sliders set here.
        if (index >= sliders.size())
            return false;
        out = sliders[index];
        return true;
    }

    void show_photo_mode_page(mm_ui_context&, mm_ui_element&, int32_t page) override
    {
        calls.push_back("page " + std::to_string(page));
    }
    void set_photo_mode_logo(mm_ui_context&, mm_ui_element&, bool shown, uint32_t anchor, float, float) override
    {
        // The bool prints as 1 or 0, so a shown logo at anchor 2 is recorded as "logo 1 2". The
        // two floats are not part of the text.
        calls.push_back("logo " + std::to_string(shown) + " " + std::to_string(anchor));
    }
    void set_photo_mode_logo_color(mm_ui_context&, mm_ui_element&, uint32_t colour) override
    {
        calls.push_back("logo colour " + std::to_string(colour));
    }
    void apply_photo_mode_border(mm_ui_context&, mm_ui_element&, float, float) override { calls.push_back("border"); }
    void set_photo_mode_row_visible(mm_ui_context&, mm_ui_element&, const mm_string& row, bool shown) override
    {
        calls.push_back(std::string(row.c_str()) + (shown ? " shown" : " hidden"));
    }

    std::map<std::string, int32_t> values;
    std::vector<photo_mode_slider> sliders;
    // The panel calls above, in order.
    std::vector<std::string> calls;
};

// A simulation state without create: its HUD root has the game's font and the round
// sprites (no GL), its developer panels are built, and the test adds the widgets and
// services a case needs. The game-to-logic queue and the outgoing requests are real.
class simulation_state_fixture : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        // Copied before the state exists, so whatever the state or a test changes in the settings
        // can be undone in TearDown.
        kept_settings = game_settings_get();
        state = std::make_unique<c_game_state_simulation>(deferred, manager, scene);
        mm_ui_context& ctx = state->ui.ctx;
        test_register_widget_sprites(ctx);
        ctx.resources = &manager;
        ctx.font.reset(new mm_font);
        ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        state->ui.fit_to_screen(platform.aspect);
        pointer = std::make_unique<dev_ui_pointer>(state->dev_ui, 1280, 1024);
        state->build_dev_panels(pointer->platform, manager);
        // The same object that the command and event helpers pass as an argument, so the state
        // sees one set of data by either path.
        state->application_data = &data;
    }
    void TearDown() override
    {
        // The menu belongs to the fixture, so the state's pointer to it is cleared before the menu
        // is freed. A menu from elsewhere is left in place.
        if (state != nullptr && state->creative_menu == owned_menu.get())
            state->creative_menu = nullptr;
        owned_menu.reset();
        // The map goes while the state still lives, because its callback carries the state's
        // address; the pointer is then nulled so the state's own destruction finds no map.
        delete state->map;
        state->map = nullptr;
        state.reset();
        pointer.reset();
        session_screen_root::TearDown();
        game_settings_get() = kept_settings;
    }

    // A widget under the state's HUD root, as create adds it.
    template <class W>
    W* add_widget(W* widget)
    {
        return static_cast<W*>(state->ui.add_leaf_child(state->ui.ctx, widget));
    }

    void command(uint32_t code) { state->handle_ui_command(platform, data, game_switch, to_logic, code); }
    void event(c_event_logic_to_game* e)
    {
        // Takes ownership: pass a newly allocated event, which is deleted once the state has
        // handled it. Keep no pointer to it afterwards.
        std::unique_ptr<c_event_logic_to_game> held(e);
        state->handle_logic_event(platform, data, nullptr, to_logic, *held);
    }

    // The game-to-logic events posted since the last call, in order.
    std::vector<std::unique_ptr<c_event_game_to_logic>> take_events()
    {
        std::vector<std::unique_ptr<c_event_game_to_logic>> out;
        c_event_game_to_logic* e = nullptr;
        while (to_logic.try_pop(e))
        {
            out.emplace_back(e);
            // The event now belongs to `out`, so the holder is emptied before the next pop and
            // cannot lead to a second delete.
            e = nullptr;
        }
        return out;
    }
    // Reads without removing: the requests stay queued, so a second call lists them again, and the
    // positions in the result are the indexes that request() takes.
    std::vector<uint32_t> take_request_kinds()
    {
        std::vector<uint32_t> kinds;
        for (const c_client_to_server_request* r : data.network.outgoing_requests.requests)
            kinds.push_back(r->kind);
        return kinds;
    }
    template <class R>
    const R* request(uint32_t index) const
    {
        // The index counts all queued requests, not just those of type R. With kinds A then B
        // queued, asking for B at 0 gives null and at 1 gives the request. Null thus means either
        // no such position or another kind there.
        if (index >= data.network.outgoing_requests.requests.size())
            return nullptr;
        const c_client_to_server_request* r = data.network.outgoing_requests.requests.get(index);
        return r->kind == R::request_kind ? static_cast<const R*>(r) : nullptr;
    }

    // Gives the state a creative menu (not built into the HUD: only its settings are used)
    // posting to the fixture's queue.
    c_ui_creative_menu* give_creative_menu()
    {
        // A second call frees the earlier menu, so pointers from the first call end there; the
        // state is pointed at the new one straight after.
        owned_menu = std::make_unique<c_ui_creative_menu>(0.3f, 0.0f, 0.6f, 1.7f, 4,
                                                          c_game_state_simulation::creative_menu_codes, &data,
                                                          &to_logic, clock);
        state->creative_menu = owned_menu.get();
        return owned_menu.get();
    }
    // A map made by the HUD, wired to the state's notification callback as create wires it.
    recording_mission_map* give_map()
    {
        // Freed by TearDown through the state's pointer, which holds one map only, so call this at
        // most once in a test.
        auto* map = new recording_mission_map;
        map->callback = &c_game_state_simulation::on_map_notification;
        map->user = state.get();
        state->map = map;
        return map;
    }

    game_settings kept_settings;
    // The state and the creative menu are built on the members from here to the clock, so these
    // are declared first and, destroyed in reverse order, outlast both.
    c_resource_manager_deferred deferred;
    c_scene scene;
    c_application_data data;
    c_game_state_switch game_switch;
    c_event_game_to_logic_queue to_logic;
    c_world_clock clock;
    std::unique_ptr<c_game_state_simulation> state;
    std::unique_ptr<dev_ui_pointer> pointer;
    std::unique_ptr<c_ui_creative_menu> owned_menu;
};
