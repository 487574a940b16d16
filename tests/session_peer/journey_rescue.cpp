// The "rescue" and "launch_boat" roles: the first mission played as a newcomer plays it, and a
// boat launched from the harbour's boat workbench, with the X display's own pointer and
// keyboard only.
//
// The launch starts as a new player does: the title screen's New Game starts Career at once.
// The rescue starts as a player back for another game: New Game shows the new game view,
// where a world seed of light winds is typed and Career started. The wardrobe is left
// through Complete. The character then walks by the pointer's relative
// motion (the view turned toward the next point of its way) and `w` held, the world ticking
// once a frame meanwhile, as in the drives (journey_drive_clicks.cpp).
//
// The rescue: along the yard and the Career start island's pier to the rescue boat moored
// beside the deck, whose helm the interaction aims at from there; `f` sits down (and lets the
// boat go). The boat is steered with `a` and `d` and driven with `w` to the survivor whose
// marker the HUD shows; `f` stands up by the survivor in the water, `e` held picks them up,
// `e` on the passenger seat puts them there, `f` sits at the helm again, and the boat is
// sailed back to the berth beside the pier, which the hospital's zone takes in. The rescue is
// done when the world's money rises by the mission's reward; "rescue.txt" records the way.
//
// The launch: along the pier to the boat workbench's terminal, `e` opens the editor there;
// LOAD, the presets' tab and the Small Motor Boat, then SPAWN. In the world the character
// steps down from the deck onto the spawned boat until the interaction aims at its helm, sits
// with `f`, holds `w` for a number of network ticks and stands up with `f`; the boat must have
// moved at least its length ahead on the water ("launch.txt").
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_look.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"
#include "tools/open_boat_layout.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace session_peer
{
namespace
{

namespace boat_layout = open_boat_layout;

enum e_rescue_step : uint32_t
{
    rs_title,
    // The rescue's new game view: its world seed typed, then started.
    rs_new_game,
    rs_seed_box,
    rs_seed_typed,
    rs_loading,
    rs_calibrate,
    rs_walk,
    rs_aim,
    rs_press,
    rs_pressed,
    rs_hold,
    rs_seated,
    rs_sail,
    rs_stand,
    rs_carry,
    rs_carrying,
    rs_reward,
    // The launch's editor steps.
    ls_editor,
    ls_load,
    ls_tab,
    ls_entry,
    ls_loaded,
    ls_spawn,
    ls_spawned,
    ls_throttle,
    ls_leave,
    ls_left,
    rs_to_menu,
    rs_quitting,
};

// The rescue's world seed, typed in the new game view as a player may: the weather follows the
// seed, and with most seeds a gale blows waves of metres that carry a survivor off faster than
// a boat at a crawl comes alongside. With this one the wind stays light through the mission.
constexpr const char* rescue_seed = "37066";

// The Career start island's pier (Desert Outpost), its deck 4 m wide from its root 40 m along
// +z at 1.6 m, the rescue boat moored against its west edge and the boat workbench's area
// alongside it further out (tools/world_generator/world_gen_grid_groups.cpp).
constexpr double pier_x = 128.0;
constexpr double pier_z = 452.0;
// The way from the spawn by the yard's workbench to the deck: round the house, onto the shore
// raised to the pier's root beside the deck and onto its middle between two of its posts (they
// stand every 5 m along its edges); then along it, the points within reach of which a walk
// stops lying on the deck.
const mm_vec3_f64 way_to_pier[] = {{106.0, 0.0, 436.0}, {116.0, 0.0, 445.0}, {pier_x - 4.5, 0.0, pier_z + 2.5},
                                   {pier_x, 0.0, pier_z + 2.5}};
// Where the walk stops: beside the rescue boat's helm, and at the boat workbench's terminal.
const mm_vec3_f64 by_the_helm{pier_x - 0.3, 0.0, pier_z + 18.0};
const mm_vec3_f64 by_the_terminal{pier_x + 0.5, 0.0, pier_z + 30.0};
const mm_vec3_f64 terminal_at{pier_x - 1.0, 2.8, pier_z + 32.0};
// The berth the boat is brought back to, beside the deck's seaward half and inside the
// hospital's zone, and the point south of it the boat makes for first.
const mm_vec3_f64 berth{pier_x - 4.5, 0.0, pier_z + 30.0};
const mm_vec3_f64 berth_approach{pier_x - 4.5, 0.0, pier_z + 80.0};
// The mission's reward.
constexpr int32_t rescue_reward = 2000;

// A waypoint counts as reached this close (across the ground). The character walks in strides
// of `w` held for a number of ticks from a standstill, each started only while the view faces
// the way to within `stride_heading`: held on, the body's turn toward its motion carries a
// walk off its line. The character's pace before one is measured (a little above its walk), the
// longest stride and the ticks it stands between two.
constexpr double waypoint_reach = 1.5;
constexpr double stride_heading = 0.15;
constexpr double pace_guess = 0.09;
constexpr uint32_t stride_ticks_min = 6;
constexpr uint32_t stride_ticks_max = 20;
constexpr uint32_t stand_ticks = 5;
// Frames between two looks.
constexpr uint32_t look_frames = 4;
// Network ticks a key is held for a press, and for the long press that picks a survivor up.
constexpr uint32_t press_ticks = 5;
constexpr uint32_t carry_ticks = 30;
// Frames after a long press before it is tried again, and the tries.
constexpr uint32_t carry_retry_frames = 120;
constexpr uint32_t carry_tries = 5;
// Network ticks the walk, the aim and a sail may take.
constexpr uint32_t walk_ticks = 6000;
constexpr uint32_t aim_ticks = 900;
constexpr uint32_t sail_ticks = 60 * 60 * 8;
// How far the survivor lies from the boat's middle, to port, when it comes alongside.
constexpr double alongside = 1.6;
// The sail's steering: the rudder is held while the bearing is off by more than this; the
// pace the boat is held to away from a goal, above the boat's own top speed.
constexpr double steer_slack = 0.06;
// A turn of the way round land counts as passed this close.
constexpr double sail_pass = 20.0;
constexpr double sail_pace = 6.0;
// A far goal off the bow on the way back is turned to at this pace: at a crawl the rudder
// takes minutes to bring the bow round from the survivor to the pier.
constexpr double turn_pace = 2.5;
// A goal astern nearer than this is backed to rather than turned to.
constexpr double back_reach = 40.0;
// The chart the way round land is found on: ground shallower than this is a shoal; squares of
// this side over the box round the way's ends widened by the margin; a straight course keeps
// this far off a shoal on either side.
constexpr float shoal_depth = -1.5f;
constexpr double chart_square = 10.0;
constexpr double chart_margin = 300.0;
constexpr double chart_clearance = 8.0;
// The launched boat's throttle, in network ticks, and the length it must cover.
constexpr uint32_t launch_throttle_ticks = 600;
constexpr double launch_length = double(boat_layout::boat_length) * 0.25;

// What the way keeps from frame to frame.
struct rescue_state
{
    // How far a pixel of motion turns the view, and the tick of the last look.
    look_calibration calibration;
    uint32_t look_tick = 0;
    // The walk: its points, the next one; while `w` is held, the tick it went down and the
    // stride's ticks; the tick it came up; the character's place at the last tick seen, the
    // tick since which it stands, and the fastest pace seen.
    std::vector<mm_vec3_f64> way;
    uint32_t next_point = 0;
    bool walking = false;
    uint32_t walk_tick = 0;
    uint32_t stride_tick = 0;
    uint32_t stride_ticks = 0;
    uint32_t stood_tick = 0;
    uint32_t seen_tick = 0;
    mm_vec3_f64 seen_character{};
    uint32_t standing_since = 0;
    double pace = pace_guess;
    // What the aim is for, and the step after the key goes down.
    uint32_t aim_kind = 0;
    uint32_t aim_tick = 0;
    const char* press_key = "f";
    uint32_t press_tick = 0;
    uint32_t after_press = 0;
    // The sail: the boat, the point it makes for, the keys held.
    uint32_t boat_id = 0;
    uint32_t sail_leg = 0;
    // The leg's way round land and the turns of it passed so far; found at the leg's start.
    std::vector<mm_vec3_f64> route;
    bool routed = false;
    uint32_t sail_point = 0;
    uint32_t sail_tick = 0;
    bool throttle = false;
    bool astern = false;
    int32_t rudder = 0;
    // The presses that picked the survivor up so far.
    uint32_t carry_tries = 0;
    // The money when the mission began, and the survivor's record.
    int32_t money_before = 0;
    uint32_t survivor_id = 0;
    // The launch: where the boat rested and its forward axis.
    mm_vec3_f64 rest{};
    mm_vec3_f64 forward{};
};
rescue_state way;

// What the aim looks for.
enum e_aim_kind : uint32_t
{
    aim_helm,
    aim_survivor,
    aim_passenger_seat,
    aim_terminal,
};

// The world of the running game, under the logic lock while its thread runs.
class world_lock
{
public:
    explicit world_lock(c_application_state_game& game) : game(game), locked(game.logic_thread_running)
    {
        if (locked)
            game.thread.logic_lock.lock();
    }
    ~world_lock()
    {
        if (locked)
            game.thread.logic_lock.unlock();
    }
    world_lock(const world_lock&) = delete;
    world_lock& operator=(const world_lock&) = delete;

private:
    c_application_state_game& game;
    bool locked;
};

c_scene_vehicle_group* live_group(c_scene& world, uint32_t id)
{
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
        if (entry->vehicle_id == id && entry->is_spawned())
            return entry->group.get();
    return nullptr;
}

// The boat's seat at the voxel of its first body; null without one.
c_scene_vehicle_component_seat* boat_seat(c_scene_vehicle_group& boat, const mm_vec3_s32& voxel)
{
    if (boat.bodies.empty())
        return nullptr;
    c_scene_vehicle_component_base* block = boat.bodies.get(0)->find_component_at_voxel(voxel);
    return block != nullptr ? block->as_seat() : nullptr;
}

// A point of the boat's first body given in voxels, in the world.
mm_vec3_f64 boat_point(const c_scene_vehicle_group& boat, const mm_vec3_f64& voxel)
{
    const c_scene_vehicle_body& body = *boat.bodies.get(0);
    const mm_vec3_f64 local{voxel.x * 0.25 - double(body.center_of_mass.x), voxel.y * 0.25 - double(body.center_of_mass.y),
                            voxel.z * 0.25 - double(body.center_of_mass.z)};
    return math_mat4_f64_transform_point(body.physics_object->get_transform(), local);
}

mm_vec3_f64 boat_forward(const c_scene_vehicle_group& boat)
{
    return math_mat4_f64_rotate_vec3(boat.bodies.get(0)->physics_object->get_transform(), {0.0, 0.0, 1.0});
}

// The vehicle moored at the pier: the nearest to the deck beside its helm, past the fuel
// point's depot at the pier's end.
uint32_t rescue_boat_id(c_scene& world)
{
    uint32_t id = 0;
    double nearest = 12.0;
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned() || entry->group->bodies.empty())
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(entry->group->transform);
        const double d = std::hypot(at.x - by_the_helm.x, at.z - by_the_helm.z);
        if (d < nearest)
        {
            nearest = d;
            id = entry->vehicle_id;
        }
    }
    return id;
}

// The survivor adrift: the first record of a survivor character (char_type 1).
dynamic_object_data* survivor_record(c_scene& world)
{
    for (dynamic_object_data* record : world.dynamic_objects.records)
        if (record->type == dynamic_object_type_character && record->char_type == 1 && !record->is_destroyed())
            return record;
    return nullptr;
}

mm_vec3_f64 survivor_place(const dynamic_object_data& record)
{
    if (record.instance != nullptr && record.instance->character != nullptr)
        return math_mat4_f64_translation(record.instance->character->transform);
    return math_mat4_f64_translation(record.transform);
}

// One look toward the point, once a few frames and a tick have passed since the last: the
// first ones measure how far a pixel turns the view across and up. True while calibrating.
bool look_toward(const view_look& view, const mm_vec3_f64& point, uint32_t tick, bool level)
{
    if (script.frame % look_frames != 0 || tick - way.look_tick < 2)
        return !way.calibration.done();
    way.look_tick = tick;
    if (!way.calibration.done())
    {
        way.calibration.look(view);
        return !way.calibration.done();
    }
    const mm_vec3_f64 to{point.x - view.eye.x, point.y - view.eye.y, point.z - view.eye.z};
    const double heading_left = wrapped_angle(std::atan2(to.x, to.z) - view.heading);
    // A walk looks level: in the water the character swims where it looks.
    const double wanted_elevation = level ? 0.0 : std::atan2(to.y, std::hypot(to.x, to.z));
    const double elevation_left = wanted_elevation - view.elevation;
    const int32_t dx = int32_t(std::clamp(0.8 * heading_left / way.calibration.heading_per_pixel, -600.0, 600.0));
    const int32_t dy = int32_t(std::clamp(0.8 * elevation_left / way.calibration.elevation_per_pixel, -600.0, 600.0));
    if ((dx != 0 || dy != 0) && !script.window.move_by(dx, dy))
        fail("no pointer motion to turn the view");
    return false;
}

// The world ticks once a frame on this thread, so that a key held for counted frames lasts
// as many ticks (a slow frame would carry a walk on otherwise); or on its own thread again.
void tick_once_a_frame(c_application_state_game& game, bool once)
{
    game.use_logic_thread = !once;
    if (once && game.logic_thread_running)
        game.stop_logic_thread();
}

void end_stride(uint32_t tick)
{
    if (!way.walking)
        return;
    script.window.key_up("w");
    way.walking = false;
    way.stood_tick = tick;
}

// The stride's bookkeeping at a new tick, and the next stride `left` metres toward a point
// the view faces to within `heading_left`, once the character stands.
void stride_toward(const frame_view& view, uint32_t tick, double left, double heading_left)
{
    if (tick != way.seen_tick)
    {
        const double step = std::hypot(view.character.x - way.seen_character.x, view.character.z - way.seen_character.z);
        if (way.walking && tick > way.seen_tick)
            way.pace = std::max(way.pace, step / double(tick - way.seen_tick));
        // On a slope a standing character creeps a few millimetres a tick: it counts as
        // standing.
        if (step > 0.02)
            way.standing_since = tick;
        way.seen_tick = tick;
        way.seen_character = view.character;
    }
    if (way.walking && tick - way.stride_tick >= way.stride_ticks)
        end_stride(tick);
    const bool standing =
        !way.walking && tick - way.stood_tick >= stand_ticks && tick - way.standing_since >= stand_ticks;
    if (!standing || left <= 0.0 || std::abs(heading_left) > stride_heading)
        return;
    way.stride_ticks =
        uint32_t(std::clamp(std::floor(left / way.pace), double(stride_ticks_min), double(stride_ticks_max)));
    way.stride_tick = tick;
    way.walking = true;
    script.window.key_down("w");
}

void start_walk(std::vector<mm_vec3_f64> points, uint32_t tick)
{
    way.way = std::move(points);
    way.next_point = 0;
    way.walking = false;
    way.walk_tick = tick;
    way.seen_tick = tick;
    way.standing_since = tick;
    clicks_next_step(rs_walk);
}

void start_aim(uint32_t kind, const char* key, uint32_t after, uint32_t tick)
{
    way.aim_kind = kind;
    way.press_key = key;
    way.after_press = after;
    way.aim_tick = tick;
    clicks_next_step(rs_aim);
}

void set_key(const char* name, bool& held, bool wanted)
{
    if (held == wanted)
        return;
    held = wanted;
    if (wanted)
        script.window.key_down(name);
    else
        script.window.key_up(name);
}

void set_rudder(int32_t wanted)
{
    if (way.rudder == wanted)
        return;
    if (way.rudder != 0)
        script.window.key_up(way.rudder > 0 ? "d" : "a");
    way.rudder = wanted;
    if (wanted != 0)
        script.window.key_down(wanted > 0 ? "d" : "a");
}

void write_note(const char* file, const std::string& text)
{
    if (std::FILE* note = std::fopen(file, "a"))
    {
        std::fputs(text.c_str(), note);
        std::fclose(note);
    }
}

} // namespace

namespace
{

// The helm of the boat the journey sails: the rescue boat, or the launched one.
c_scene_vehicle_component_seat* sailed_helm(c_scene& world)
{
    c_scene_vehicle_group* boat = live_group(world, way.boat_id);
    return boat != nullptr ? boat_seat(*boat, boat_layout::boat_helm_at) : nullptr;
}

// What the aim is for, where it lies, and whether the interaction aims at it now. Under the
// world's lock.
bool aim_target(c_scene& world, const c_game_state_simulation& simulation, mm_vec3_f64& point)
{
    c_scene_object* object = simulation.logic.hovered_object;
    const c_scene_vehicle_component_base* component = simulation.logic.hovered_component;
    switch (way.aim_kind)
    {
    case aim_helm:
    case aim_passenger_seat:
    {
        c_scene_vehicle_group* boat = live_group(world, way.boat_id);
        if (boat == nullptr)
            return false;
        const mm_vec3_s32 seat = way.aim_kind == aim_helm ? boat_layout::boat_helm_at : boat_layout::boat_passenger_at;
        point = boat_point(*boat, {double(seat.x), double(seat.y) + 0.3, double(seat.z)});
        return component != nullptr && component == boat_seat(*boat, seat);
    }
    case aim_survivor:
    {
        dynamic_object_data* survivor = survivor_record(world);
        if (survivor == nullptr)
            return false;
        point = survivor_place(*survivor);
        point.y += 0.3;
        return object != nullptr && survivor->instance != nullptr && object == survivor->instance->character;
    }
    case aim_terminal:
    {
        const c_scene_object_interactable* terminal = object != nullptr ? object->as_interactable() : nullptr;
        point = terminal_at;
        return terminal != nullptr && terminal->interact_type == c_scene_object_interactable::interact_type_workbench &&
               opened_workbench != nullptr && terminal->target_object_id == opened_workbench->id;
    }
    default:
        return false;
    }
}

// Ground a boat runs aground on: anything fixed (land, a pier) shallower than its draught, as
// far as the world has it loaded; a vehicle afloat is no ground.
bool shoal_at(c_scene& world, double x, double z)
{
    mm_segment_f64 down;
    down.start = {x, 40.0, z};
    down.end = {x, double(shoal_depth), z};
    mm_vec3_f64 hit{};
    mm_physics_scene_object* object = nullptr;
    return world.physics.ray_cast_closest(down, hit, object, ~0u, ~0u) && object != nullptr && object->mass <= 0.0f;
}

// Whether a straight course between the points keeps a boat's width off the shoals.
bool clear_course(c_scene& world, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    const double ux = length > 0.0 ? (b.x - a.x) / length : 0.0;
    const double uz = length > 0.0 ? (b.z - a.z) / length : 0.0;
    for (double d = 0.0; d <= length; d += 3.0)
        for (double side : {-chart_clearance, 0.0, chart_clearance})
            if (shoal_at(world, a.x + ux * d - uz * side, a.z + uz * d + ux * side))
                return false;
    return true;
}

// The way by sea from one point to another as a player reads it off the map: the shortest way
// over a chart of squares that keeps off the shoals (a square beside one costs more), cut to
// the turns between which a straight course is clear; the goal last.
std::vector<mm_vec3_f64> sea_way(c_scene& world, const mm_vec3_f64& from, const mm_vec3_f64& to)
{
    const double x0 = std::min(from.x, to.x) - chart_margin;
    const double z0 = std::min(from.z, to.z) - chart_margin;
    const int32_t w = int32_t((std::max(from.x, to.x) + chart_margin - x0) / chart_square) + 1;
    const int32_t h = int32_t((std::max(from.z, to.z) + chart_margin - z0) / chart_square) + 1;
    const auto centre = [&](int32_t k) {
        return mm_vec3_f64{x0 + (k % w + 0.5) * chart_square, 0.0, z0 + (k / w + 0.5) * chart_square};
    };
    const auto square_of = [&](const mm_vec3_f64& p) {
        return std::clamp(int32_t((p.z - z0) / chart_square), 0, h - 1) * w +
               std::clamp(int32_t((p.x - x0) / chart_square), 0, w - 1);
    };
    std::vector<uint8_t> shoal(size_t(w) * size_t(h));
    for (int32_t k = 0; k < w * h; ++k)
        shoal[size_t(k)] = shoal_at(world, centre(k).x, centre(k).z) ? 1 : 0;
    const int32_t start = square_of(from);
    const int32_t goal = square_of(to);
    std::vector<double> cost(shoal.size(), 1e30);
    std::vector<int32_t> previous(shoal.size(), -1);
    using entry = std::pair<double, int32_t>;
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
    cost[size_t(start)] = 0.0;
    open.push({0.0, start});
    while (!open.empty())
    {
        const auto [c, k] = open.top();
        open.pop();
        if (k == goal)
            break;
        if (c > cost[size_t(k)])
            continue;
        for (int32_t dz = -1; dz <= 1; ++dz)
            for (int32_t dx = -1; dx <= 1; ++dx)
            {
                const int32_t x = k % w + dx;
                const int32_t z = k / w + dz;
                if ((dx == 0 && dz == 0) || x < 0 || z < 0 || x >= w || z >= h)
                    continue;
                const int32_t n = z * w + x;
                if (shoal[size_t(n)] != 0 && n != goal)
                    continue;
                bool beside = false;
                for (int32_t bz = std::max(z - 1, 0); bz <= std::min(z + 1, h - 1); ++bz)
                    for (int32_t bx = std::max(x - 1, 0); bx <= std::min(x + 1, w - 1); ++bx)
                        beside = beside || shoal[size_t(bz * w + bx)] != 0;
                const double step = (dx != 0 && dz != 0 ? 1.414 : 1.0) * (beside ? 4.0 : 1.0);
                if (c + step < cost[size_t(n)])
                {
                    cost[size_t(n)] = c + step;
                    previous[size_t(n)] = k;
                    open.push({c + step, n});
                }
            }
    }
    if (previous[size_t(goal)] < 0)
        return {to};
    std::vector<mm_vec3_f64> squares;
    for (int32_t k = goal; k != start; k = previous[size_t(k)])
        squares.push_back(centre(k));
    std::reverse(squares.begin(), squares.end());
    squares.back() = to;
    std::vector<mm_vec3_f64> turns;
    mm_vec3_f64 at = from;
    size_t next = 0;
    while (next < squares.size())
    {
        size_t far = squares.size() - 1;
        while (far > next && !clear_course(world, at, squares[far]))
            --far;
        at = squares[far];
        turns.push_back(at);
        next = far + 1;
    }
    return turns;
}

// The boat workbench: the edit area of the start island whose floor lies under the sea.
c_scene_object_edit_grid* boat_workbench(c_scene& world)
{
    c_pseudo_data_tile* tile = world.tile_layout.find_tile_at(pier_x, pier_z);
    if (tile == nullptr || tile->tile == nullptr)
        return nullptr;
    for (c_scene_object_edit_grid* area : tile->tile->definition.edit_areas)
        if (math_mat4_f64_translation(area->transform).y < 0.0)
            return area;
    return nullptr;
}

void step_world(mm_platform& platform, const frame_view& view, c_application_state_game& game)
{
    if (game.simulation == nullptr)
        return;
    c_game_state_simulation& simulation = *game.simulation;
    const uint32_t tick = view.network_tick;
    switch (script.step)
    {
    case rs_calibrate:
    {
        if (!pointer_captured(platform))
        {
            expect_response("the world holding the pointer");
            return;
        }
        if (look_toward(look_of(game), {}, tick, true))
            return;
        std::vector<mm_vec3_f64> points(std::begin(way_to_pier), std::end(way_to_pier));
        points.push_back(script.role == role_rescue ? by_the_helm : by_the_terminal);
        start_walk(points, tick);
        return;
    }
    case rs_walk:
    {
        const view_look look = look_of(game);
        const mm_vec3_f64& target = way.way[way.next_point];
        const double apart = std::hypot(target.x - view.character.x, target.z - view.character.z);
        if (apart < waypoint_reach)
        {
            std::fprintf(stderr, "session_peer: reached %s at tick %u\n", position_text(view.character).c_str(), tick);
            if (++way.next_point == way.way.size())
            {
                end_stride(tick);
                if (script.role == role_rescue)
                {
                    {
                        world_lock lock(game);
                        way.boat_id = rescue_boat_id(*game.scene);
                    }
                    if (way.boat_id == 0)
                        return fail("no rescue boat moored by the pier");
                    return start_aim(aim_helm, "f", rs_seated, tick);
                }
                {
                    world_lock lock(game);
                    opened_workbench = boat_workbench(*game.scene);
                }
                if (opened_workbench == nullptr)
                    return fail("no boat workbench by the pier");
                return start_aim(aim_terminal, "e", ls_editor, tick);
            }
            return;
        }
        if (tick - way.walk_tick > walk_ticks)
            return fail("the character at " + position_text(view.character) + " does not reach " +
                        position_text(target) + " in " + std::to_string(walk_ticks) + " ticks");
        const double heading_left = wrapped_angle(std::atan2(target.x - look.eye.x, target.z - look.eye.z) - look.heading);
        stride_toward(view, tick, apart - waypoint_reach * 0.5, heading_left);
        look_toward(look, target, tick, true);
        if (script.frame % 60 == 0)
            std::fprintf(stderr, "session_peer: walking from %s to %s, %.1f m\n", position_text(view.character).c_str(),
                         position_text(target).c_str(), apart);
        return;
    }
    case rs_aim:
    {
        const view_look look = look_of(game);
        mm_vec3_f64 point{};
        bool aimed = false;
        {
            world_lock lock(game);
            aimed = aim_target(*game.scene, simulation, point);
        }
        if (aimed)
        {
            end_stride(tick);
            script.window.key_down(way.press_key);
            way.press_tick = tick;
            clicks_next_step(rs_press);
            return;
        }
        if (tick - way.aim_tick > aim_ticks)
            return fail("the interaction does not aim at " + std::to_string(way.aim_kind) + " at " +
                        position_text(point) + " from " + position_text(look.eye));
        // Out of reach across the ground it walks up to it: off the deck onto a boat beside it;
        // never off the boat toward a survivor in the water.
        const double apart = std::hypot(point.x - look.eye.x, point.z - look.eye.z);
        const double heading_left = wrapped_angle(std::atan2(point.x - look.eye.x, point.z - look.eye.z) - look.heading);
        if (apart > 1.6 && way.aim_kind != aim_survivor)
            stride_toward(view, tick, apart - 1.2, heading_left);
        else
            end_stride(tick);
        look_toward(look, point, tick, false);
        return;
    }
    case rs_press:
        // The key held over ticks, as a player's press lasts; a survivor is picked up by a
        // long press, the view kept on them meanwhile.
        if (tick - way.press_tick < (way.aim_kind == aim_survivor ? carry_ticks : press_ticks))
        {
            if (way.aim_kind == aim_survivor)
            {
                mm_vec3_f64 point{};
                {
                    world_lock lock(game);
                    aim_target(*game.scene, simulation, point);
                }
                look_toward(look_of(game), point, tick, false);
            }
            return;
        }
        script.window.key_up(way.press_key);
        clicks_next_step(way.after_press);
        return;
    case rs_seated:
    {
        expect_response("the helm");
        int32_t money = 0;
        bool seated = false;
        {
            world_lock lock(game);
            c_scene_object_character* character = game.scene->get_focus_character();
            seated = character != nullptr && character->seat != nullptr && character->seat == sailed_helm(*game.scene);
            money = game.scene->career.currency;
        }
        if (!seated)
            return;
        std::fprintf(stderr, "session_peer: seated at the helm at tick %u, leg %u\n", tick, way.sail_leg);
        if (script.role == role_launch_boat)
        {
            tick_once_a_frame(game, false);
            way.press_tick = tick;
            script.window.key_down("w");
            clicks_next_step(ls_throttle);
            return;
        }
        if (way.sail_leg == 0)
            way.money_before = money;
        tick_once_a_frame(game, false);
        way.sail_tick = tick;
        clicks_next_step(rs_sail);
        return;
    }
    case rs_sail:
    {
        // Steered by the rudder's keys toward the survivor, passing them on the helm's side,
        // or back to the berth; the throttle held until it is near.
        mm_vec3_f64 at{};
        mm_vec3_f64 forward{};
        mm_vec3_f64 goal{};
        bool passing = false;
        double speed = 0.0;
        double ahead_speed = 0.0;
        int32_t money = 0;
        {
            world_lock lock(game);
            c_scene_vehicle_group* boat = live_group(*game.scene, way.boat_id);
            if (boat == nullptr)
                return fail("the boat left the world");
            at = boat_point(*boat, {4.0, 2.0, 11.5});
            forward = boat_forward(*boat);
            const mm_vec3& v = boat->bodies.get(0)->physics_object->linear_velocity;
            speed = std::hypot(double(v.x), double(v.z));
            ahead_speed = double(v.x) * forward.x + double(v.z) * forward.z;
            money = game.scene->career.currency;
            if (!way.routed && way.sail_leg < 2)
            {
                dynamic_object_data* survivor = way.sail_leg == 0 ? survivor_record(*game.scene) : nullptr;
                const mm_vec3_f64 end = survivor != nullptr ? survivor_place(*survivor) : berth_approach;
                way.route = sea_way(*game.scene, at, end);
                way.routed = true;
                way.sail_point = 0;
                for (const mm_vec3_f64& turn : way.route)
                    std::fprintf(stderr, "session_peer: leg %u turns at %s\n", way.sail_leg, position_text(turn).c_str());
            }
            if (way.sail_leg < 2 && way.sail_point + 1 < way.route.size())
            {
                goal = way.route[way.sail_point];
                passing = true;
            }
            else if (way.sail_leg == 0)
            {
                dynamic_object_data* survivor = survivor_record(*game.scene);
                if (survivor == nullptr)
                    return fail("no survivor adrift");
                way.survivor_id = survivor->id;
                const mm_vec3_f64 s = survivor_place(*survivor);
                // The survivor comes alongside the helm's (port) side, within reach of the one
                // who stands up from it: the boat makes for a point that far to the survivor's
                // starboard (`across` is to port of the course, as +x is to port of a bow along +z).
                const double d = std::hypot(s.x - at.x, s.z - at.z);
                const mm_vec3_f64 across{(s.z - at.z) / std::max(d, 1.0), 0.0, -(s.x - at.x) / std::max(d, 1.0)};
                goal = {s.x - across.x * alongside, 0.0, s.z - across.z * alongside};
            }
            else
                goal = way.sail_leg == 1 ? berth_approach : berth;
        }
        if (tick - way.sail_tick > sail_ticks)
            return fail("the boat at " + position_text(at) + " does not reach " + position_text(goal));
        const double apart = std::hypot(goal.x - at.x, goal.z - at.z);
        const double bearing = wrapped_angle(std::atan2(goal.x - at.x, goal.z - at.z) - std::atan2(forward.x, forward.z));
        if (script.frame % 120 == 0)
            std::fprintf(stderr, "session_peer: leg %u, the boat at %s, %.1f m off, bearing %.2f, %.2f m/s\n",
                         way.sail_leg, position_text(at).c_str(), apart, bearing, speed);
        // The rudder's +1 (`d`) turns the bow to starboard, toward a smaller heading.
        set_rudder(bearing < -steer_slack ? 1 : bearing > steer_slack ? -1 : 0);
        if (passing && apart < sail_pass)
        {
            std::fprintf(stderr, "session_peer: passed %s at tick %u\n", position_text(goal).c_str(), tick);
            ++way.sail_point;
            return;
        }
        if (way.sail_leg == 1 && apart < 15.0)
        {
            ++way.sail_leg;
            return;
        }
        const bool arrived =
            !passing && (way.sail_leg == 0 ? apart < 3.5 && speed < 0.8 : money != way.money_before);
        // The boat keeps its way long after the throttle is shut: near the goal it is held to
        // a pace that falls with the distance left, with `s` astern when it goes faster than
        // that. A goal far off the bow is turned to at a crawl: without way on, the rudder
        // turns nothing; one close astern is backed to, the rudder amidships.
        const bool ahead = std::abs(bearing) < 1.2;
        const bool backing = !passing && !ahead && way.sail_leg != 1 && apart < back_reach;
        // Off the bow the goal is turned to slowly, else the boat circles it at its turning
        // circle's width.
        const double pace = passing || way.sail_leg == 1 ? sail_pace
                            : std::abs(bearing) > 0.4   ? std::min(std::clamp((apart - 2.0) * 0.2, 0.4, sail_pace), 1.0)
                                                        : std::clamp((apart - 2.0) * 0.2, 0.4, sail_pace);
        const double turning = way.sail_leg == 1 && apart > back_reach ? turn_pace : 0.8;
        const double wanted = backing ? -std::min(pace, 1.0) : ahead ? pace : turning;
        if (backing)
            set_rudder(0);
        set_key("w", way.throttle, !arrived && ahead_speed < wanted - (backing ? 0.5 : 0.0));
        set_key("s", way.astern, !arrived && ahead_speed > wanted + (backing ? 0.0 : 0.5));
        if (!arrived)
            return;
        set_rudder(0);
        set_key("w", way.throttle, false);
        set_key("s", way.astern, false);
        if (way.sail_leg == 0)
        {
            std::fprintf(stderr, "session_peer: by the survivor at tick %u\n", tick);
            write_note("rescue.txt", "reached " + position_text(at) + " at tick " + std::to_string(tick) + "\n");
            // Stands up at the helm, beside the survivor.
            tick_once_a_frame(game, true);
            script.window.key_down("f");
            way.press_tick = tick;
            way.aim_kind = aim_helm;
            way.press_key = "f";
            way.after_press = rs_stand;
            clicks_next_step(rs_press);
            return;
        }
        clicks_next_step(rs_reward);
        return;
    }
    case rs_stand:
    {
        expect_response("standing up");
        bool standing = false;
        {
            world_lock lock(game);
            const c_scene_object_character* character = game.scene->get_focus_character();
            standing = character != nullptr && character->seat == nullptr;
        }
        if (standing)
            start_aim(aim_survivor, "e", rs_carry, tick);
        return;
    }
    case rs_carry:
    {
        // The boat and the survivor rise and fall on the waves, which can carry the aim off
        // the survivor before the long press counts: the press is tried again.
        if (script.frame - script.acted_frame > carry_retry_frames && way.carry_tries < carry_tries)
        {
            ++way.carry_tries;
            std::fprintf(stderr, "session_peer: the survivor not picked up, try %u\n", way.carry_tries);
            start_aim(aim_survivor, "e", rs_carry, tick);
            return;
        }
        expect_response("the survivor picked up");
        bool carrying = false;
        {
            world_lock lock(game);
            const c_scene_object_character* character = game.scene->get_focus_character();
            carrying = character != nullptr && character->attachment_state == character_attachment_carrying_character;
        }
        if (carrying)
        {
            write_note("rescue.txt", "carried at tick " + std::to_string(tick) + "\n");
            start_aim(aim_passenger_seat, "e", rs_carrying, tick);
        }
        return;
    }
    case rs_carrying:
    {
        expect_response("the survivor in the passenger seat");
        bool placed = false;
        {
            world_lock lock(game);
            c_scene_vehicle_group* boat = live_group(*game.scene, way.boat_id);
            c_scene_vehicle_component_seat* seat =
                boat != nullptr ? boat_seat(*boat, boat_layout::boat_passenger_at) : nullptr;
            placed = seat != nullptr && seat->seated_character != nullptr;
        }
        if (!placed)
            return;
        write_note("rescue.txt", "aboard at tick " + std::to_string(tick) + "\n");
        way.sail_leg = 1;
        way.routed = false;
        start_aim(aim_helm, "f", rs_seated, tick);
        return;
    }
    case rs_reward:
    {
        int32_t money = 0;
        {
            world_lock lock(game);
            money = game.scene->career.currency;
        }
        if (money != way.money_before + rescue_reward)
            return fail("the rescue paid " + std::to_string(money - way.money_before) + ", not " +
                        std::to_string(rescue_reward));
        write_note("rescue.txt", "paid " + std::to_string(money - way.money_before) + " at tick " +
                                     std::to_string(tick) + "\n");
        queue_codes(2, {1, 12, 11, 11});
        script.step = rs_to_menu;
        return;
    }
    case ls_spawned:
    {
        expect_response("the boat launched");
        const vehicle_view* spawned = vehicle_at_workbench(view);
        if (spawned == nullptr)
            return;
        way.boat_id = spawned->id;
        tick_once_a_frame(game, true);
        start_aim(aim_helm, "f", rs_seated, tick);
        {
            world_lock lock(game);
            c_scene_vehicle_group* boat = live_group(*game.scene, way.boat_id);
            if (boat == nullptr)
                return;
            way.rest = boat_point(*boat, {4.0, 2.0, 11.5});
            way.forward = boat_forward(*boat);
        }
        return;
    }
    case ls_throttle:
    {
        if (tick - way.press_tick < launch_throttle_ticks)
            return;
        script.window.key_up("w");
        mm_vec3_f64 at{};
        {
            world_lock lock(game);
            c_scene_vehicle_group* boat = live_group(*game.scene, way.boat_id);
            if (boat == nullptr)
                return fail("the launched boat left the world");
            at = boat_point(*boat, {4.0, 2.0, 11.5});
        }
        const double along = (at.x - way.rest.x) * way.forward.x + (at.z - way.rest.z) * way.forward.z;
        write_note("launch.txt", "rest " + position_text(way.rest) + "\nforward " + position_text(way.forward) +
                                     "\nsailed " + position_text(at) + "\nalong " + std::to_string(along) + "\n");
        std::fprintf(stderr, "session_peer: the launched boat went %.2f m ahead\n", along);
        if (!(along >= launch_length))
            return fail("the launched boat went " + std::to_string(along) + " m ahead, under " +
                        std::to_string(launch_length));
        if (!(at.y < 2.0 && at.y > -1.0))
            return fail("the launched boat is not on the water at " + position_text(at));
        script.window.key_down("f");
        way.press_tick = tick;
        clicks_next_step(ls_leave);
        return;
    }
    case ls_leave:
        if (tick - way.press_tick < press_ticks)
            return;
        script.window.key_up("f");
        clicks_next_step(ls_left);
        return;
    case ls_left:
    {
        expect_response("standing up");
        bool standing = false;
        {
            world_lock lock(game);
            const c_scene_object_character* character = game.scene->get_focus_character();
            standing = character != nullptr && character->seat == nullptr;
        }
        if (!standing)
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = rs_to_menu;
        return;
    }
    default:
        return;
    }
}

c_game_state_vehicle_editor* current_editor(c_application_state_game* game)
{
    if (game == nullptr || game->vehicle_editor == nullptr || game->game_states.active_state != game->vehicle_editor)
        return nullptr;
    return game->vehicle_editor;
}

// The launch's steps in the editor the boat workbench opened: the preset loaded and spawned.
void step_editor(mm_platform& platform, c_application_state_game* game)
{
    c_game_state_vehicle_editor* editor = current_editor(game);
    c_ui_vehicle_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case ls_editor:
        expect_response("the vehicle editor at the boat workbench");
        if (editor == nullptr || root == nullptr || since < workbench_picture_frames)
            return;
        script.window.focus();
        clicks_next_step(ls_load);
        return;
    case ls_load:
        click_toolbar_when(platform, editor, editor_components(*editor), toolbar_load, ls_tab);
        return;
    case ls_tab:
        expect_response("the load view");
        if (editor_view(editor) == 2 && root->load_vehicle_view != nullptr && since >= 30)
        {
            const c_ui_element_tab_button_group& tabs = *root->load_vehicle_view->tab_buttons;
            if (tabs.tabs.size() <= c_ui_vehicle_editor_load_vehicle_view::tab_presets_index)
                return fail("the load view has no presets' tab");
            clicks_click(platform, editor->ui, tabs.tabs.get(c_ui_vehicle_editor_load_vehicle_view::tab_presets_index),
                         ls_entry);
        }
        return;
    case ls_entry:
    {
        expect_response("the presets' tab");
        if (editor_view(editor) != 2 ||
            root->load_vehicle_view->current_tab != c_ui_vehicle_editor_load_vehicle_view::tab_presets_index)
            return;
        for (const c_ui_element_file_thumbnail* tile : root->load_vehicle_view->tab_presets->grid->entries)
            if (tile->name == mm_string("Small Motor Boat"))
            {
                clicks_click(platform, editor->ui, tile, ls_loaded);
                return;
            }
        if (since > click_response_frames)
            fail("the presets' tab lists no Small Motor Boat");
        return;
    }
    case ls_loaded:
        expect_response("the loaded Small Motor Boat");
        if (editor == nullptr || editor_view(editor) != c_ui_vehicle_editor_interface::view_editing ||
            editor_blocks(*editor, "seat") != 1 || editor_blocks(*editor, "motor_small") != 1 || since < 30)
            return;
        clicks_next_step(ls_spawn);
        return;
    case ls_spawn:
        if (editor != nullptr)
            click_toolbar_when(platform, editor, editor_components(*editor), toolbar_spawn, ls_spawned);
        return;
    default:
        return;
    }
}

void step_rescue(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case rs_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        if (script.frame - script.acted_frame > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button,
                         script.role == role_rescue ? rs_new_game : rs_loading);
        return;
    case rs_new_game:
        expect_response("the new game view");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            clicks_click(platform, menu->ui, menu->interface->new_game_view->world_seed_box->editbox, rs_seed_box);
        return;
    case rs_seed_box:
    {
        expect_response("the world seed typed");
        if (menu == nullptr || !select_all_text(script.frame - script.acted_frame))
            return;
        static frame_sequence typing;
        const int32_t action = spaced_action(typing, script.frame - script.acted_frame, hover_frames + 16, 10);
        if (action == 0)
            script.window.type(rescue_seed);
        else if (action > 0)
            clicks_next_step(rs_seed_typed);
        return;
    }
    case rs_seed_typed:
    {
        expect_response("the new game started");
        if (menu == nullptr)
            return;
        const c_ui_main_menu_new_game_view& new_game = *menu->interface->new_game_view;
        if (!new_game.world_seed_text().equals_c_string(rescue_seed))
            return fail(std::string("the world seed reads \"") + new_game.world_seed_text().c_str() + "\"");
        if (new_game.current_game_mode != game_mode_career || new_game.start_location_row->location == nullptr ||
            !new_game.start_location_row->location->tile_path.equals_c_string("data/tiles/arid_island_5_14.xml"))
            return fail("the new game view does not offer Career on the Desert Outpost");
        clicks_click(platform, menu->ui, new_game.confirm_button, rs_loading);
        return;
    }
    case rs_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character || !faded_in(application))
            return;
        script.window.focus();
        tick_once_a_frame(*game, true);
        clicks_next_step(rs_calibrate);
        return;
    case ls_editor:
    case ls_load:
    case ls_tab:
    case ls_entry:
    case ls_loaded:
    case ls_spawn:
        return step_editor(platform, game);
    case rs_to_menu:
    case rs_quitting:
        back_to_menu_then_quit(application, rs_quitting);
        return;
    case rs_press:
        // The terminal's editor opens while `e` is down and holds the world's ticks, which the
        // press counts: its opening ends the press.
        if (way.aim_kind == aim_terminal && current_editor(game) != nullptr)
        {
            script.window.key_up(way.press_key);
            clicks_next_step(ls_editor);
            return;
        }
        if (game != nullptr && in_simulation(view))
            step_world(platform, view, *game);
        return;
    default:
        if (game != nullptr && in_simulation(view))
            step_world(platform, view, *game);
        return;
    }
}

} // namespace

const journey rescue_journey = {
    .name = "rescue",
    .role = role_rescue,
    .first_step = rs_title,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_rescue,
    .quit_step = rs_quitting,
};

const journey launch_boat_journey = {
    .name = "launch_boat",
    .role = role_launch_boat,
    .first_step = rs_title,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_rescue,
    .quit_step = rs_quitting,
};

} // namespace session_peer
