// The "drive_built", "drive_joined" and "drive_preset" roles: a vehicle the player makes at the
// start workbench is spawned, sat in and driven forward.
//
// Both open the start workbench as the editor clicks do (journey_editor_clicks.cpp). The built
// car is clicked together from the hotbar (slots 1 to 5: block, wheel, motor, battery, seat)
// with the editor camera orbited by right-button drags: a frame of ten blocks, the seat on top
// (turned about with K to face the way the motors drive), four wheels, a motor beside each rear
// wheel (its preview marking the shaft joined to the wheel's axle before the click) and the
// battery under the frame; then in the logic view the seat's "Axis 2" wired to each motor's
// "Throttle" and the battery's "Electric" to each motor's. The joined car is clicked together
// as a newcomer does, no piece turned: each wheel on a motor's shaft face, or each motor on a
// wheel's axle face, turns to meet it; a few parts are painted and erased with a click each, and
// before the spawn no motor or wheel warns. The preset is LOAD, the presets' tab and the Field
// Buggy. Then SPAWN; in the world the character turns to the seat by relative
// pointer motion, walks to it in strides of W held for counted ticks (the world ticking once a
// frame meanwhile, so that no slow frame stretches a stride) until the interaction aims at it,
// and fails should the vehicle be pushed; it sits with F, holds W for a number of network
// ticks, stands up with F, and saves the game from the pause menu. The saved world's vehicle
// state must hold the main body at least the vehicle's length ahead of where it rested, along
// the seat's forward axis; "drive.txt" records the numbers.
#include "engine/foundation/files/mm_user_file.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/boxes/vehicle_editor_placement_entry.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"
#include "session_peer/journey_editor_clicks.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_look.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace session_peer
{
namespace
{

constexpr double pi = 3.14159265358979;
constexpr const char* drive_save_name = "journey_drive";

// The camera the pieces are clicked from: over the frame's +x, +z corner, under it, or under
// its -x, +z corner.
enum e_orbit_view
{
    view_above,
    view_below,
    view_below_left,
};

// One click of the built car: the hotbar key, the piece, the face it goes on (the cell of the
// piece it is clicked on and the face's outward axis, in the editor vehicle's body) and the view
// it is seen from.
struct car_piece
{
    const char* key;
    const char* piece;
    mm_vec3_s32 on;
    mm_vec3_s32 face;
    e_orbit_view view;
    // Presses of the rotate key (K, a quarter turn about the piece's up axis) before the click.
    uint32_t turns = 0;
    // The preview must mark the piece's shaft or axle joined before the click.
    bool joins = false;
};

constexpr mm_vec3_s32 plus_x{1, 0, 0};
constexpr mm_vec3_s32 plus_z{0, 0, 1};
constexpr mm_vec3_s32 up{0, 1, 0};
constexpr mm_vec3_s32 down{0, -1, 0};

// The frame runs along x (0 to 4) with two rails along z (x 0 and 3); the wheels stand under
// the rails' ends, each motor's shaft meets the wheel beside it at z 0, and the seat, on the left
// rail, faces the way the motors drive.
const car_piece car_pieces[] = {
    {"1", "01_block", {0, 0, 0}, plus_x, view_above},
    {"1", "01_block", {1, 0, 0}, plus_x, view_above},
    {"1", "01_block", {2, 0, 0}, plus_x, view_above},
    {"1", "01_block", {3, 0, 0}, plus_x, view_above},
    {"1", "01_block", {0, 0, 0}, plus_z, view_above},
    {"1", "01_block", {0, 0, 1}, plus_z, view_above},
    {"1", "01_block", {0, 0, 2}, plus_z, view_above},
    {"1", "01_block", {3, 0, 0}, plus_z, view_above},
    {"1", "01_block", {3, 0, 1}, plus_z, view_above},
    {"1", "01_block", {3, 0, 2}, plus_z, view_above},
    // Turned about: the motors drive the car toward the frame's -z, which the seat then faces.
    {"5", "seat", {0, 0, 1}, up, view_above, 2},
    {"2", "wheel_medium", {0, 0, 0}, down, view_below},
    {"2", "wheel_medium", {3, 0, 0}, down, view_below},
    {"2", "wheel_medium", {0, 0, 3}, down, view_below},
    {"2", "wheel_medium", {3, 0, 3}, down, view_below},
    {"3", "motor_small", {1, 0, 0}, down, view_below, 0, true},
    {"3", "motor_small", {4, 0, 0}, down, view_below, 0, true},
    {"4", "battery_small", {2, 0, 0}, down, view_below},
};

constexpr mm_vec3_s32 minus_x{-1, 0, 0};

// The car a newcomer clicks together, no wheel or motor turned: the frame; the battery, the
// seat, a spare wheel and a spare seat on top (the spares painted and erased later); at the
// rails' far end a wheel under each rail and a motor clicked on each wheel's axle face; at the
// row a motor under each end and a wheel clicked on each motor's shaft face. Every wheel's axle
// then looks along the frame's +x. The throttle drives such a car toward -z whichever side of
// its wheels the motors sit, so the seat is turned about with K to face that way, as in the
// built car.
const car_piece joined_car_pieces[] = {
    {"1", "01_block", {0, 0, 0}, plus_x, view_above},
    {"1", "01_block", {1, 0, 0}, plus_x, view_above},
    {"1", "01_block", {2, 0, 0}, plus_x, view_above},
    {"1", "01_block", {3, 0, 0}, plus_x, view_above},
    {"1", "01_block", {0, 0, 0}, plus_z, view_above},
    {"1", "01_block", {0, 0, 1}, plus_z, view_above},
    {"1", "01_block", {3, 0, 0}, plus_z, view_above},
    {"1", "01_block", {3, 0, 1}, plus_z, view_above},
    {"5", "seat", {0, 0, 1}, up, view_above, 2},
    {"4", "battery_small", {2, 0, 0}, up, view_above},
    {"2", "wheel_medium", {3, 0, 2}, up, view_above},
    {"5", "seat", {3, 0, 0}, up, view_above},
    {"2", "wheel_medium", {0, 0, 2}, down, view_below},
    {"3", "motor_small", {0, -1, 2}, plus_x, view_below, 0, true},
    {"2", "wheel_medium", {3, 0, 2}, down, view_below},
    {"3", "motor_small", {3, -1, 2}, plus_x, view_below, 0, true},
    {"3", "motor_small", {1, 0, 0}, down, view_below},
    {"3", "motor_small", {4, 0, 0}, down, view_below},
    {"2", "wheel_medium", {1, -1, 0}, minus_x, view_below_left, 0, true},
    {"2", "wheel_medium", {4, -1, 0}, minus_x, view_below_left, 0, true},
};

// The pieces of the role's car, and their number.
const car_piece* role_pieces(uint32_t& count)
{
    if (script.role == role_drive_joined)
    {
        count = sizeof(joined_car_pieces) / sizeof(joined_car_pieces[0]);
        return joined_car_pieces;
    }
    count = sizeof(car_pieces) / sizeof(car_pieces[0]);
    return car_pieces;
}

// A click on a placed part in paint or erase mode: the part's cell and the face clicked.
struct car_edit
{
    bool erase;
    const char* piece;
    mm_vec3_s32 cell;
    mm_vec3_s32 face;
};

// The newcomer's car, before its wires: the seat and the spare wheel painted red with a click
// each, then the spare wheel and the spare seat erased with a click each.
const car_edit joined_car_edits[] = {
    {false, "seat", {0, 1, 1}, up},
    {false, "wheel_medium", {3, 1, 2}, up},
    {true, "wheel_medium", {3, 1, 2}, up},
    {true, "seat", {3, 1, 0}, up},
};

// One wire: from the node of the piece in the cell to the node of the piece in the other.
struct car_wire
{
    mm_vec3_s32 from;
    const char* from_node;
    mm_vec3_s32 to;
    const char* to_node;
};

const car_wire car_wires[] = {
    {{0, 1, 1}, "Axis 2", {1, -1, 0}, "Throttle"},
    {{0, 1, 1}, "Axis 2", {4, -1, 0}, "Throttle"},
    {{2, -1, 0}, "Electric", {1, -1, 0}, "Electric"},
    {{2, -1, 0}, "Electric", {4, -1, 0}, "Electric"},
};

// The newcomer's car: the seat's Axis 2 to each of the four motors' throttles, the battery on
// top to each motor's power.
const car_wire joined_car_wires[] = {
    {{0, 1, 1}, "Axis 2", {1, -1, 2}, "Throttle"},   {{0, 1, 1}, "Axis 2", {4, -1, 2}, "Throttle"},
    {{0, 1, 1}, "Axis 2", {1, -1, 0}, "Throttle"},   {{0, 1, 1}, "Axis 2", {4, -1, 0}, "Throttle"},
    {{2, 1, 0}, "Electric", {1, -1, 2}, "Electric"}, {{2, 1, 0}, "Electric", {4, -1, 2}, "Electric"},
    {{2, 1, 0}, "Electric", {1, -1, 0}, "Electric"}, {{2, 1, 0}, "Electric", {4, -1, 0}, "Electric"},
};

// The wires of the role's car, and their number.
const car_wire* role_wires(uint32_t& count)
{
    if (script.role == role_drive_joined)
    {
        count = sizeof(joined_car_wires) / sizeof(joined_car_wires[0]);
        return joined_car_wires;
    }
    count = sizeof(car_wires) / sizeof(car_wires[0]);
    return car_wires;
}

// The length each vehicle must cover forward: the built frame is five blocks across, the
// preset twelve blocks long.
double wanted_distance()
{
    return script.role == role_drive_preset ? 3.0 : 1.25;
}

// Network ticks the throttle is held.
uint32_t throttle_ticks()
{
    return 300;
}

// A vehicle is at rest once it stayed this close to a place for as many network ticks; it may
// take at most `settle_ticks` to come to rest.
constexpr double still_distance = 0.005;
constexpr uint32_t still_ticks = 30;
constexpr uint32_t settle_ticks = 600;
// Network ticks the walk to the seat may take.
constexpr uint32_t walk_ticks = 3000;
// Frames between two looks.
constexpr uint32_t look_frames = 6;
// A stride (W held for a number of network ticks) starts only while the seat lies farther than
// this from the view (across the ground), and is sized to end no nearer than `walk_stop`:
// within the character's reach of 3 m, looking down at it, and short of the vehicle's front,
// which on the buggy the character meets about 2 m from the seat.
constexpr double walk_start = 2.6;
constexpr double walk_stop = 2.3;
// The character's pace before one is measured, in metres a network tick (a little above its
// walk of 0.082: a stride from standing lags about that much behind it, which its slowing down
// after W gives back), the longest stride, and the ticks it stands still before the next is sized.
constexpr double walk_pace_guess = 0.09;
constexpr uint32_t stride_ticks_max = 45;
constexpr uint32_t stand_ticks = 5;
// A step aside: about a metre at the walk's pace.
constexpr uint32_t sidestep_ticks = 12;
// How far the vehicle may stir while the character walks up to it: farther, it was pushed.
constexpr double pushed_distance = 0.05;
// Network ticks a key is held down for a press.
constexpr uint32_t press_ticks = 5;
// Network ticks of coasting after the throttle is let go.
constexpr uint32_t coast_ticks = 60;

// The build's progress: the piece or wire, the stage of its click, and the camera's orbit.
enum e_build_stage
{
    stage_orbit_press,
    stage_orbit_drag,
    stage_orbit_settle,
    stage_key,
    stage_turn,
    stage_aim,
    stage_click,
    stage_placed,
    stage_edit_mode,
    stage_edit_swatch,
    stage_edit_aim,
    stage_edit_click,
    stage_edited,
    stage_logic,
    stage_wire_aim,
    stage_wire_press,
    stage_wire_drag,
    stage_wire_release,
    stage_wired,
};

struct build_state
{
    uint32_t piece = 0;
    uint32_t edit = 0;
    uint32_t wire = 0;
    // The stage the orbit hands back to once the camera settles.
    e_build_stage after_orbit = stage_key;
    e_build_stage stage = stage_key;
    int32_t view = -1;
    uint32_t stage_frame = 0;
    uint32_t components_before = 0;
    uint32_t turned = 0;
    // The orbit's drag: how far the pointer went from where it was pressed, the last move and
    // the targets it left, and the turn per pixel measured so far.
    int32_t drag_x = 0;
    int32_t drag_y = 0;
    int32_t last_dx = 0;
    int32_t last_dy = 0;
    float last_yaw = 0.0f;
    float last_pitch = 0.0f;
    float yaw_per_pixel = 0.004f;
    float pitch_per_pixel = 0.004f;
    const char* last_key = nullptr;
};
build_state build;

// The drive's record.
struct drive_state
{
    uint32_t vehicle_id = 0;
    mm_vec3_f64 resting{};
    // The settling: the network tick of the spawn, and since which the vehicle stayed near
    // `resting`.
    uint32_t spawned_tick = 0;
    uint32_t still_since = 0;
    mm_vec3_f64 forward{};
    uint32_t throttle_tick = 0;
    uint32_t coast_tick = 0;
    mm_vec3_f64 driven{};
    // How far a pixel of motion turns the view.
    look_calibration calibration;
    // The walk: its first tick; while W is held, the tick it went down and the stride's ticks;
    // the tick it came up; the character's place at the last tick seen and the tick since
    // which it stands; the fastest pace seen.
    bool walking = false;
    uint32_t walk_tick = 0;
    uint32_t stride_tick = 0;
    uint32_t stride_ticks = 0;
    uint32_t stood_tick = 0;
    uint32_t seen_tick = 0;
    mm_vec3_f64 seen_character{};
    uint32_t standing_since = 0;
    // Where the last stride began, and while the character steps aside round something in its
    // way (a stride that took it nowhere), the tick that step ends.
    mm_vec3_f64 stride_from{};
    uint32_t sidestep_until = 0;
    double pace = walk_pace_guess;
    // The tick of the last look.
    uint32_t look_tick = 0;
    // The tick the last key press went down.
    uint32_t press_tick = 0;
};
drive_state drive;

void next_stage(e_build_stage stage)
{
    build.stage = stage;
    build.stage_frame = script.frame;
}

uint32_t stage_frames()
{
    return script.frame - build.stage_frame;
}

c_scene_vehicle_body* editor_body(const c_game_state_vehicle_editor& editor)
{
    return editor.vehicle != nullptr && !editor.vehicle->bodies.empty() ? editor.vehicle->bodies.get(0) : nullptr;
}

std::string cell_text(const mm_vec3_s32& c)
{
    return std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z);
}

// The camera angles that look at the bench from the view's side, in the editor vehicle's axes.
void orbit_angles(const c_game_state_vehicle_editor& editor, e_orbit_view view, float& yaw, float& pitch)
{
    // The way from the focus to the eye, in the vehicle's axes, then in the world.
    const double across = view == view_below_left ? -1.0 : 1.0;
    const double lift = view == view_above ? 1.2 : -1.2;
    const double along = 1.0;
    const mm_mat4_f64& t = editor.vehicle->transform;
    const mm_vec3_f64 eye{across * t.m[0] + lift * t.m[4] + along * t.m[8],
                          across * t.m[1] + lift * t.m[5] + along * t.m[9],
                          across * t.m[2] + lift * t.m[6] + along * t.m[10]};
    const double length = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    // The camera looks along forward = (sin yaw cos pitch, -sin pitch, cos yaw cos pitch),
    // from the eye to the focus.
    const mm_vec3_f64 f{-eye.x / length, -eye.y / length, -eye.z / length};
    const float wanted_yaw = float(std::atan2(f.x, f.z));
    pitch = float(std::asin(-f.y));
    // The editor's yaw does not wrap: the nearest turn to the one it has.
    float turn = wanted_yaw - editor.camera_yaw_target;
    turn -= float(2.0 * pi) * std::round(turn / float(2.0 * pi));
    yaw = editor.camera_yaw_target + turn;
}

// The node of the label on the piece in the cell, and its world point.
const component_logic_node_definition* piece_node(const c_game_state_vehicle_editor& editor, const mm_vec3_s32& cell,
                                                  const char* label, mm_vec3_f64& point)
{
    c_scene_vehicle_body* body = editor_body(editor);
    const c_scene_vehicle_component_base* piece = body != nullptr ? body->find_component_at_voxel(cell) : nullptr;
    const mm_queue<component_logic_node_definition>* nodes =
        piece != nullptr ? component_logic_node_list(*piece) : nullptr;
    if (nodes == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < nodes->size(); ++i)
    {
        mm_vec3_s32 voxel;
        if (nodes->at(i)->label == mm_string(label) && component_body_cell(*piece, nodes->at(i)->position, voxel))
        {
            point = vehicle_voxel_world_position(*editor.vehicle, *body, voxel);
            return nodes->at(i);
        }
    }
    return nullptr;
}

bool move_to(const mm_platform& platform, const c_game_state_vehicle_editor& editor, const mm_vec3_f64& point,
             const std::string& what)
{
    const std::optional<ui_window_pixel> at = editor_world_pixel(platform, editor, point);
    if (!at || at->x < 0 || at->y < 0 || at->x >= platform.window_width || at->y >= platform.window_height ||
        !script.window.move(at->x, at->y))
    {
        fail("the editor camera does not show " + what);
        return false;
    }
    script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
    return true;
}

// The face of the cell `on` that looks along `face`, and whether it faces the editor camera.
mm_vec3_f64 cell_face(const c_game_state_vehicle_editor& editor, const mm_vec3_s32& on, const mm_vec3_s32& face_axis,
                      bool& facing)
{
    const c_scene_vehicle_body& body = *editor_body(editor);
    const mm_vec3_f64 centre = vehicle_voxel_world_position(*editor.vehicle, body, on);
    const mm_vec3_f64 face = vehicle_voxel_face_world_position(*editor.vehicle, body, on, face_axis);
    const mm_vec3_f64 eye = math_mat4_f64_translation(editor.camera.transform);
    facing = (face.x - centre.x) * (eye.x - face.x) + (face.y - centre.y) * (eye.y - face.y) +
                 (face.z - centre.z) * (eye.z - face.z) >
             0.0;
    return face;
}

// The orbit's stages toward `view`: a right-button drag from the window's middle, let go and
// pressed again from the middle when it went far, until the camera's targets are the view's;
// then the camera eases to them and the build goes on at `build.after_orbit`.
void step_orbit(mm_platform& platform, c_game_state_vehicle_editor& editor, e_orbit_view view)
{
    const uint32_t since = stage_frames();
    switch (build.stage)
    {
    case stage_orbit_press:
        if (since < hover_frames)
            return;
        if (!script.window.press(platform.window_width / 2, platform.window_height / 2, 3))
            return fail("no right press to orbit the editor camera");
        build.drag_x = build.drag_y = 0;
        build.last_dx = build.last_dy = 0;
        build.last_yaw = editor.camera_yaw_target;
        build.last_pitch = editor.camera_pitch_target;
        return next_stage(stage_orbit_drag);
    case stage_orbit_drag:
    {
        // A move every few frames, so that the editor has taken the last one before the
        // next is worked out from what it did.
        if (since < 2 || since % 3 != 0)
            return;
        float yaw = 0.0f;
        float pitch = 0.0f;
        orbit_angles(editor, view, yaw, pitch);
        // What the last move turned, per pixel, once it moved enough to tell.
        const auto measured = [](int32_t moved, float turned, float& per_pixel) {
            if (std::abs(moved) >= 8 && std::abs(turned) > 1e-4f)
                per_pixel = std::clamp(std::abs(turned / float(moved)), 2e-4f, 0.05f) *
                            (turned * float(moved) > 0.0f ? 1.0f : -1.0f);
        };
        measured(build.last_dx, editor.camera_yaw_target - build.last_yaw, build.yaw_per_pixel);
        measured(build.last_dy, editor.camera_pitch_target - build.last_pitch, build.pitch_per_pixel);
        const float yaw_left = yaw - editor.camera_yaw_target;
        const float pitch_left = pitch - editor.camera_pitch_target;
        const int32_t centre_x = platform.window_width / 2;
        const int32_t centre_y = platform.window_height / 2;
        if (std::abs(yaw_left) < 0.03f && std::abs(pitch_left) < 0.03f)
        {
            script.window.release(centre_x + build.drag_x, centre_y + build.drag_y, 3);
            build.view = int32_t(view);
            std::fprintf(stderr, "session_peer: the editor camera at yaw %.3f pitch %.3f\n",
                         editor.camera_yaw_target, editor.camera_pitch_target);
            return next_stage(stage_orbit_settle);
        }
        if (std::abs(build.drag_x) > platform.window_width / 4 || std::abs(build.drag_y) > platform.window_height / 4)
        {
            script.window.release(centre_x + build.drag_x, centre_y + build.drag_y, 3);
            script.window.move(centre_x, centre_y);
            return next_stage(stage_orbit_press);
        }
        if (since > 3 * click_response_frames)
            return fail("the editor camera does not orbit: yaw " + std::to_string(editor.camera_yaw_target) +
                        " for " + std::to_string(yaw) + ", pitch " + std::to_string(editor.camera_pitch_target) +
                        " for " + std::to_string(pitch));
        const auto pixels = [](float left, float per_pixel) {
            return int32_t(std::clamp(left / per_pixel, -40.0f, 40.0f));
        };
        build.last_dx = pixels(yaw_left, build.yaw_per_pixel);
        build.last_dy = pixels(pitch_left, build.pitch_per_pixel);
        build.last_yaw = editor.camera_yaw_target;
        build.last_pitch = editor.camera_pitch_target;
        if ((build.last_dx != 0 || build.last_dy != 0) && !script.window.move_by(build.last_dx, build.last_dy))
            return fail("no pointer motion to orbit the editor camera");
        build.drag_x += build.last_dx;
        build.drag_y += build.last_dy;
        return;
    }
    case stage_orbit_settle:
        // The camera eases to its target.
        if (since < workbench_picture_frames)
            return;
        return next_stage(build.after_orbit);
    default:
        return;
    }
}

bool is_orbit_stage(e_build_stage stage)
{
    return stage == stage_orbit_press || stage == stage_orbit_drag || stage == stage_orbit_settle;
}

// The piece's preview, as it stands before the click, marks its shaft or axle joined.
bool preview_joins(const c_game_state_vehicle_editor& editor, const std::string& what)
{
    if (editor.placement_list.size() != 1)
    {
        fail("no preview of " + what);
        return false;
    }
    const vehicle_editor_placement_entry& entry = editor.placement_list.get(0);
    vehicle_editor_port_marks marks;
    vehicle_editor_collect_port_marks(editor, entry.address, *entry.definition, nullptr, marks);
    if (marks.ends.size() != 1 || marks.ends.get(0).state != port_face_joined)
    {
        const mm_mat3_s32 r = editor.placement.placed_rotation();
        std::string turn;
        for (int32_t v : r.m)
            turn += " " + std::to_string(v);
        std::string key_turn;
        for (int32_t v : editor.placement.rotation.m)
            key_turn += " " + std::to_string(v);
        std::string ends = "hovered ";
        const c_scene_vehicle_component_base* hovered =
            editor.vehicle->find_component_at_voxel(editor.cursor_voxel.x, editor.cursor_voxel.y, editor.cursor_voxel.z);
        ends += hovered != nullptr && hovered->definition != nullptr ? hovered->definition->file_name.c_str() : "nothing";
        if (hovered != nullptr)
        {
            mm_queue<port_face> faces;
            placed_port_faces(*hovered, faces);
            for (const port_face& f : faces)
                ends += " end " + cell_text(f.cell) + " along " + cell_text(f.direction) + " meets " +
                        std::to_string(int(port_face_meets(*entry.address.body, f.cell, f.direction, f.kind, hovered)));
        }
        fail("the preview of " + what + " marks its end " +
             (marks.ends.size() != 1                       ? std::string("nowhere")
              : marks.ends.get(0).state == port_face_open ? std::string("open")
                                                           : std::string("blocked")) +
             " (over " + cell_text(editor.cursor_voxel) + " toward " + cell_text(editor.cursor_front_voxel) +
             ", at " + cell_text(entry.address.voxel_position) + " turned" + turn + ", the turn key's" + key_turn +
             ", " + ends + ")");
        return false;
    }
    std::fprintf(stderr, "session_peer: the preview marks the end of %s joined\n", what.c_str());
    return true;
}

// Whether any colour of the component is the journey's red.
bool painted(const c_scene_vehicle_component_base& component)
{
    for (uint32_t i = 0; i < component.surface_colors.size(); ++i)
        if (same_color(component.surface_colors.get(i), journey_paint))
            return true;
    return same_color(component.color_base, journey_paint) || same_color(component.color_base_2, journey_paint) ||
           same_color(component.color_base_3, journey_paint);
}

// The car's pieces, one click each; the clicks that paint and erase a few of them; its wires;
// then the spawn.
void step_build(mm_platform& platform, c_game_state_vehicle_editor* editor)
{
    if (editor == nullptr || editor_body(*editor) == nullptr)
        return;
    c_scene_vehicle_body& body = *editor_body(*editor);
    const uint32_t since = stage_frames();
    uint32_t piece_count = 0;
    const car_piece* pieces = role_pieces(piece_count);
    if (build.piece < piece_count)
    {
        const car_piece& piece = pieces[build.piece];
        const std::string what = std::string("the ") + piece.piece + " on " + cell_text(piece.on);
        if (is_orbit_stage(build.stage))
            return step_orbit(platform, *editor, piece.view);
        switch (build.stage)
        {
        case stage_key:
            if (since < hover_frames)
                return;
            if (build.view != int32_t(piece.view))
            {
                build.after_orbit = stage_key;
                return next_stage(stage_orbit_press);
            }
            if (build.last_key != piece.key)
            {
                script.window.key(piece.key);
                build.last_key = piece.key;
            }
            build.turned = 0;
            return next_stage(stage_turn);
        case stage_turn:
            // Choosing a piece sets its turn back: the turns follow the choice.
            if (since < hover_frames)
                return;
            if (build.turned == piece.turns)
                return next_stage(stage_aim);
            script.window.key("k");
            ++build.turned;
            return next_stage(stage_turn);
        case stage_aim:
        {
            if (since < hover_frames)
                return;
            bool facing = false;
            const mm_vec3_f64 face = cell_face(*editor, piece.on, piece.face, facing);
            if (!facing)
                return fail("the face for " + what + " turns away from the editor camera");
            if (move_to(platform, *editor, face, "the face for " + what))
                next_stage(stage_click);
            return;
        }
        case stage_click:
        {
            // The pointer rests first: the editor places what its preview showed under it.
            if (since < hover_frames)
                return;
            bool facing = false;
            const mm_vec3_f64 face = cell_face(*editor, piece.on, piece.face, facing);
            const std::optional<ui_window_pixel> at = editor_world_pixel(platform, *editor, face);
            build.components_before = editor_components(*editor);
            if (piece.joins && !preview_joins(*editor, what))
                return;
            if (!at || !script.window.click(at->x, at->y))
                return fail("no click on the face for " + what);
            return next_stage(stage_placed);
        }
        case stage_placed:
        {
            const mm_vec3_s32 cell{piece.on.x + piece.face.x, piece.on.y + piece.face.y, piece.on.z + piece.face.z};
            const c_scene_vehicle_component_base* placed = body.find_component_at_voxel(cell);
            if (editor_components(*editor) == build.components_before + 1)
            {
                if (placed == nullptr || placed->definition == nullptr ||
                    placed->definition->file_name != mm_string(piece.piece))
                    return fail("the click for " + what + " placed " +
                                (placed != nullptr && placed->definition != nullptr
                                     ? std::string(placed->definition->file_name.c_str())
                                     : std::string("nothing")) +
                                " at " + cell_text(cell));
                const int32_t* r = placed->rotation;
                std::fprintf(stderr, "session_peer: placed %s at %s turned %d %d %d / %d %d %d / %d %d %d\n", piece.piece,
                             cell_text(cell).c_str(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
                if (piece.turns == 2 && r[8] != -1)
                    return fail(std::string("the ") + piece.piece + " does not face -z after two turns");
                ++build.piece;
                return next_stage(stage_key);
            }
            if (since > click_response_frames)
                return fail("the click at " + script.window.last_click + " for " + what + " placed nothing (" +
                            std::to_string(editor_components(*editor)) + " components)");
            return;
        }
        default:
            return;
        }
    }

    // The clicks on placed parts, from above, in paint or erase mode.
    const c_ui_vehicle_editor_interface* root = editor->ui_root;
    const uint32_t edit_count = script.role == role_drive_joined ? uint32_t(std::size(joined_car_edits)) : 0u;
    if (build.edit < edit_count)
    {
        const car_edit& edit = joined_car_edits[build.edit];
        const std::string what = std::string(edit.erase ? "erasing" : "painting") + " the " + edit.piece + " at " +
                                 cell_text(edit.cell);
        if (build.stage < stage_edit_mode && !is_orbit_stage(build.stage))
            next_stage(stage_edit_mode);
        if (is_orbit_stage(build.stage))
            return step_orbit(platform, *editor, view_above);
        switch (build.stage)
        {
        case stage_edit_mode:
        {
            if (since < hover_frames)
                return;
            if (build.view != int32_t(view_above))
            {
                build.after_orbit = stage_edit_mode;
                return next_stage(stage_orbit_press);
            }
            const int32_t wanted = edit.erase ? mode_erase : mode_paint;
            if (editor->mode == wanted)
                return next_stage(!edit.erase && !same_color(editor->paint_color, journey_paint) ? stage_edit_swatch
                                                                                                : stage_edit_aim);
            if (since > click_response_frames)
                return fail("no " + std::string(edit.erase ? "erase" : "paint") + " mode for " + what);
            if (root->top_toolbar != nullptr)
                script.window.click_when_steady(
                    platform, editor->ui, *root->top_toolbar->buttons[edit.erase ? toolbar_erase : toolbar_paint]);
            return;
        }
        case stage_edit_swatch:
            if (since < hover_frames || root->paint_box == nullptr)
                return;
            if (same_color(editor->paint_color, journey_paint))
                return next_stage(stage_edit_aim);
            if (since > click_response_frames)
                return fail("the red swatch was not taken for " + what);
            for (const c_ui_vehicle_editor_paint_button* swatch : root->paint_box->swatch_grid->swatches)
                if (same_color(swatch->color, journey_paint))
                {
                    script.window.click_when_steady(platform, editor->ui, *swatch->swatch_button);
                    return;
                }
            return fail("the palette has no red swatch");
        case stage_edit_aim:
        {
            if (since < hover_frames)
                return;
            const c_scene_vehicle_component_base* part = body.find_component_at_voxel(edit.cell);
            if (part == nullptr || part->definition == nullptr || part->definition->file_name != mm_string(edit.piece))
                return fail("no " + std::string(edit.piece) + " for " + what);
            bool facing = false;
            const mm_vec3_f64 face = cell_face(*editor, edit.cell, edit.face, facing);
            if (!facing)
                return fail("the face for " + what + " turns away from the editor camera");
            if (move_to(platform, *editor, face, "the face for " + what))
                next_stage(stage_edit_click);
            return;
        }
        case stage_edit_click:
        {
            // The pointer rests: in erase mode the part under it lights up first.
            if (since < hover_frames)
                return;
            if (edit.erase && (editor->erase_list.size() != 1 ||
                               editor->erase_list.get(0) != body.find_component_at_voxel(edit.cell)))
                return fail("the pointer over the part does not light it up for " + what);
            build.components_before = editor_components(*editor);
            bool facing = false;
            const std::optional<ui_window_pixel> at =
                editor_world_pixel(platform, *editor, cell_face(*editor, edit.cell, edit.face, facing));
            if (!at || !script.window.click(at->x, at->y))
                return fail("no click for " + what);
            return next_stage(stage_edited);
        }
        case stage_edited:
        {
            const c_scene_vehicle_component_base* part = body.find_component_at_voxel(edit.cell);
            const bool done = edit.erase ? part == nullptr && editor_components(*editor) + 1 == build.components_before
                                         : part != nullptr && painted(*part);
            if (done)
            {
                std::fprintf(stderr, "session_peer: %s took one click\n", what.c_str());
                ++build.edit;
                return next_stage(stage_edit_mode);
            }
            if (since > click_response_frames)
                return fail("the click at " + script.window.last_click + " did nothing " + what);
            return;
        }
        default:
            return;
        }
    }

    // The wires, in the logic view.
    if (build.stage < stage_logic)
        next_stage(stage_logic);
    if (build.stage == stage_logic)
    {
        if (editor->mode == mode_logic)
        {
            if (since > workbench_picture_frames)
                next_stage(stage_wire_aim);
            return;
        }
        if (since > click_response_frames)
            return fail("the logic view did not open");
        if (root->top_toolbar != nullptr)
            script.window.click_when_steady(platform, editor->ui, *root->top_toolbar->buttons[toolbar_logic]);
        return;
    }
    uint32_t wire_count = 0;
    const car_wire* wires = role_wires(wire_count);
    if (build.wire == wire_count)
    {
        // Before the spawn no motor or wheel warns: each shaft meets its axle, each motor is
        // wired.
        if (script.role == role_drive_joined)
            for (const c_scene_vehicle_component_base* part : body.components)
            {
                const std::string name = part->definition != nullptr ? part->definition->file_name.c_str() : "";
                if ((name == "motor_small" || name == "wheel_medium") && part->has_error())
                    return fail("the " + name + " at " + cell_text(part->voxel_position) + " warns: " +
                                part->get_error_text().c_str());
            }
        clicks_next_step(dc_spawn);
        return;
    }
    const car_wire& wire = wires[build.wire];
    const std::string what = std::string("the wire from ") + wire.from_node + " to " + wire.to_node + " on " +
                             cell_text(wire.to);
    mm_vec3_f64 from{};
    mm_vec3_f64 to{};
    const component_logic_node_definition* from_node = piece_node(*editor, wire.from, wire.from_node, from);
    const component_logic_node_definition* to_node = piece_node(*editor, wire.to, wire.to_node, to);
    if (from_node == nullptr || to_node == nullptr)
        return fail("no nodes for " + what);
    switch (build.stage)
    {
    case stage_wire_aim:
        if (since < hover_frames)
            return;
        {
            // The logic shelf's toggles show the kind of the wire alone: the battery's charge
            // shares its cell with its electric node.
            const auto* shelf = root->logic_toolshelf != nullptr ? root->logic_toolshelf->toolshelf : nullptr;
            if (shelf == nullptr || shelf->data_button == nullptr || shelf->electric_button == nullptr)
                return fail("the logic view has no data or electric toggle");
            const bool electric = from_node->type == logic_node_type_electric;
            const c_ui_element_point_button_toggle* toggle = nullptr;
            if (editor->logic_filter_toggles[0] != (electric ? 0 : 1))
                toggle = shelf->data_button;
            else if (editor->logic_filter_toggles[2] != (electric ? 1 : 0))
                toggle = shelf->electric_button;
            if (toggle != nullptr)
            {
                if (script.window.click_when_steady(platform, editor->ui, *toggle))
                    build.stage_frame = script.frame;
                return;
            }
        }
        if (move_to(platform, *editor, from, "the start of " + what))
            next_stage(stage_wire_press);
        return;
    case stage_wire_press:
    case stage_wire_release:
    {
        if (since < hover_frames)
            return;
        const bool press = build.stage == stage_wire_press;
        // The editor picks the node under the pointer once a frame has seen it there.
        if (editor->hovered_logic_node != (press ? from_node : to_node))
        {
            if (since > click_response_frames)
                fail("the pointer at " + script.window.last_click + " hovers " +
                     (editor->hovered_logic_node != nullptr ? editor->hovered_logic_node->label.c_str() : "no node") +
                     " for " + (press ? "the start" : "the end") + " of " + what);
            return;
        }
        const std::optional<ui_window_pixel> at = editor_world_pixel(platform, *editor, press ? from : to);
        if (!at || !(press ? script.window.press(at->x, at->y) : script.window.release(at->x, at->y)))
            return fail("no press or release for " + what);
        return next_stage(press ? stage_wire_drag : stage_wired);
    }
    case stage_wire_drag:
        if (since < hover_frames)
            return;
        if (editor->link_start_node != from_node)
            return fail("the press started no link for " + what);
        if (move_to(platform, *editor, to, "the end of " + what))
            next_stage(stage_wire_release);
        return;
    case stage_wired:
        if (editor->vehicle->links.size() == build.wire + 1)
        {
            std::fprintf(stderr, "session_peer: wired %s\n", what.c_str());
            ++build.wire;
            return next_stage(stage_wire_aim);
        }
        if (since > click_response_frames)
            fail(what + " was not made (" + std::to_string(editor->vehicle->links.size()) + " links)");
        return;
    default:
        return;
    }
}

// The live vehicle of the id; null while it is not in the world. Under the logic lock.
c_scene_vehicle_group* live_vehicle(c_scene& world, uint32_t id)
{
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
        if (entry->vehicle_id == id && entry->is_spawned())
            return entry->group.get();
    return nullptr;
}

// The vehicle's seat and the body it sits in; null without one.
c_scene_vehicle_component_seat* vehicle_seat(c_scene_vehicle_group& vehicle, c_scene_vehicle_body*& in)
{
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            if (c_scene_vehicle_component_seat* seat = component->as_seat())
            {
                in = body;
                return seat;
            }
    return nullptr;
}

// The seat's middle in the world, and its forward axis (its own +z).
bool seat_place(c_scene_vehicle_body& body, const c_scene_vehicle_component_seat& seat, mm_vec3_f64& point,
                mm_vec3_f64& forward)
{
    if (body.physics_object == nullptr)
        return false;
    const mm_mat4_f64& t = body.physics_object->get_transform();
    const mm_vec3_f64 local{seat.voxel_position.x * 0.25 - double(body.center_of_mass.x),
                            seat.voxel_position.y * 0.25 - double(body.center_of_mass.y),
                            seat.voxel_position.z * 0.25 - double(body.center_of_mass.z)};
    point = math_mat4_f64_transform_point(t, local);
    // Row 2 of the seat's rotation is its z axis in the body's axes.
    const double z[3] = {double(seat.rotation[6]), double(seat.rotation[7]), double(seat.rotation[8])};
    forward = {t.m[0] * z[0] + t.m[4] * z[1] + t.m[8] * z[2], t.m[1] * z[0] + t.m[5] * z[1] + t.m[9] * z[2],
               t.m[2] * z[0] + t.m[6] * z[1] + t.m[10] * z[2]};
    return true;
}

const vehicle_view* driven_vehicle(const frame_view& view)
{
    for (const vehicle_view& v : view.vehicles)
        if (v.id == drive.vehicle_id)
            return &v;
    return nullptr;
}

// The number attribute of the element's opening tag; nothing without it.
std::optional<double> attribute_number(const std::string& text, size_t element, const char* name)
{
    const size_t end = text.find('>', element);
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = text.find(key, element);
    if (at == std::string::npos || at > end)
        return std::nullopt;
    return std::strtod(text.c_str() + at + key.size(), nullptr);
}

// The main body's place in the saved world's state of the vehicle: the position of its physics
// transform.
std::optional<mm_vec3_f64> saved_position(const std::string& text, uint32_t main_body)
{
    const size_t body = text.find("<b_" + std::to_string(main_body) + ">");
    const size_t physics = body != std::string::npos ? text.find("<physics>", body) : std::string::npos;
    const size_t pos = physics != std::string::npos ? text.find("<pos ", physics) : std::string::npos;
    if (pos == std::string::npos)
        return std::nullopt;
    const std::optional<double> x = attribute_number(text, pos, "x");
    const std::optional<double> y = attribute_number(text, pos, "y");
    const std::optional<double> z = attribute_number(text, pos, "z");
    if (!x || !y || !z)
        return std::nullopt;
    return mm_vec3_f64{*x, *y, *z};
}

// The vehicle's state in the saved world (beside its compressed design).
std::string saved_vehicle_path()
{
    return std::string("saves/") + drive_save_name + "/vehicles/" + std::to_string(drive.vehicle_id) + "_state.xml";
}

// The world steps: walk to the seat, sit, drive, stand up and save.
void step_world(mm_platform& platform, const frame_view& view, c_application_state_game* game)
{
    const uint32_t since = script.frame - script.acted_frame;
    if (game == nullptr || game->simulation == nullptr)
        return;
    const vehicle_view* vehicle = driven_vehicle(view);
    switch (script.step)
    {
    case dc_spawned:
    {
        expect_response("the world after the spawn");
        if (!in_simulation(view))
            return;
        const vehicle_view* spawned = vehicle_at_workbench(view);
        if (spawned == nullptr)
            return;
        drive.vehicle_id = spawned->id;
        drive.resting = spawned->position;
        drive.spawned_tick = view.network_tick;
        drive.still_since = view.network_tick;
        script.window.focus();
        clicks_next_step(dc_settled);
        return;
    }
    case dc_settled:
    {
        // The spawned vehicle drops onto the bench; it is driven from where it comes to rest.
        if (vehicle == nullptr)
            return fail("the spawned vehicle " + std::to_string(drive.vehicle_id) + " left the world");
        if (math_vec3_f64_distance(vehicle->position, drive.resting) > still_distance)
        {
            drive.resting = vehicle->position;
            drive.still_since = view.network_tick;
        }
        if (view.network_tick - drive.still_since < still_ticks)
        {
            if (view.network_tick - drive.spawned_tick > settle_ticks)
                fail("the spawned vehicle does not come to rest in " + std::to_string(settle_ticks) + " ticks");
            return;
        }
        if (!pointer_captured(platform))
        {
            if (since > 2 * click_response_frames)
                fail("the world does not hold the pointer");
            return;
        }
        std::fprintf(stderr, "session_peer: the vehicle rests at %s\n", position_text(drive.resting).c_str());
        // While the logic thread runs, a key let go reaches the world only with the next frame's
        // events, however many ticks that frame took: one slow frame carries the walk on into the
        // vehicle. The world ticks once a frame on this thread instead (as it does while the map
        // shows) until the character sits, so that each stride lasts the ticks it was sized for.
        game->use_logic_thread = false;
        if (game->logic_thread_running)
            game->stop_logic_thread();
        drive.walk_tick = view.network_tick;
        drive.seen_tick = view.network_tick;
        drive.seen_character = view.character;
        drive.standing_since = view.network_tick;
        clicks_next_step(dc_walk);
        return;
    }
    case dc_walk:
    {
        // The character turns to the seat by the pointer's relative motion and walks to it in
        // strides of W held for a number of ticks, until the interaction aims at it.
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        c_scene_vehicle_group* live = live_vehicle(*game->scene, drive.vehicle_id);
        c_scene_vehicle_body* seat_body = nullptr;
        c_scene_vehicle_component_seat* seat = live != nullptr ? vehicle_seat(*live, seat_body) : nullptr;
        mm_vec3_f64 point{};
        mm_vec3_f64 forward{};
        const bool placed = seat != nullptr && seat_place(*seat_body, *seat, point, forward);
        const bool aimed = seat != nullptr && game->simulation->logic.hovered_component == seat;
        if (locked)
            game->thread.logic_lock.unlock();
        const view_look look = look_of(*game);
        const mm_vec3_f64& eye = look.eye;
        if (vehicle == nullptr)
            return fail("the spawned vehicle " + std::to_string(drive.vehicle_id) + " left the world");
        if (!placed)
            return fail("the spawned vehicle has no seat");
        const double stirred = math_vec3_f64_distance(vehicle->position, drive.resting);
        if (stirred > pushed_distance)
            return fail("the character at " + position_text(view.character) + " pushed the vehicle " +
                        std::to_string(stirred) + " m from where it rested, walking to its seat");
        const uint32_t tick = view.network_tick;
        if (aimed)
        {
            if (drive.walking)
                script.window.key_up("w");
            drive.walking = false;
            script.window.key_down("f");
            drive.press_tick = tick;
            clicks_next_step(dc_sit_press);
            return;
        }
        if (tick - drive.walk_tick > walk_ticks)
            return fail("the character at " + position_text(view.character) + " does not reach the seat at " +
                        position_text(point) + " in " + std::to_string(walk_ticks) + " ticks");
        // The character's pace while W is held, and since when it stands, from its place at each
        // new tick (a frame may pass without one).
        if (tick != drive.seen_tick)
        {
            const double step = std::hypot(view.character.x - drive.seen_character.x,
                                           view.character.z - drive.seen_character.z);
            if (drive.walking)
                drive.pace = std::max(drive.pace, step / double(tick - drive.seen_tick));
            if (step > still_distance)
                drive.standing_since = tick;
            drive.seen_tick = tick;
            drive.seen_character = view.character;
        }
        if (drive.walking && tick - drive.stride_tick >= drive.stride_ticks)
        {
            script.window.key_up("w");
            drive.walking = false;
            drive.stood_tick = tick;
            // A whole stride that went nowhere met something in the way, as the workbench's
            // terminal stands between the spawn and the bench: a player steps aside and goes on.
            const double went = std::hypot(view.character.x - drive.stride_from.x,
                                           view.character.z - drive.stride_from.z);
            if (drive.stride_ticks >= sidestep_ticks && went < 0.1)
            {
                std::fprintf(stderr, "session_peer: the stride went %.3f m; stepping aside\n", went);
                script.window.key_down("d");
                drive.sidestep_until = tick + sidestep_ticks;
            }
        }
        if (drive.sidestep_until != 0)
        {
            if (tick < drive.sidestep_until)
                return;
            script.window.key_up("d");
            drive.sidestep_until = 0;
            drive.stood_tick = tick;
        }
        // The heading and elevation of the way to the seat, from the view's.
        const mm_vec3_f64 to{point.x - eye.x, point.y - eye.y, point.z - eye.z};
        const double wanted_heading = std::atan2(to.x, to.z);
        const double wanted_elevation = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z));
        const double heading_left = wrapped_angle(wanted_heading - look.heading);
        const double elevation_left = wanted_elevation - look.elevation;
        // A stride starts once the character stands, faces the seat and is out of reach; it is
        // sized at the fastest pace seen to end short of the stop, with a tick to spare for a
        // key that reaches the world a frame late.
        const double apart = std::sqrt(to.x * to.x + to.z * to.z);
        const bool standing = !drive.walking && tick - drive.stood_tick >= stand_ticks &&
                              tick - drive.standing_since >= stand_ticks;
        if (drive.calibration.done() && standing && apart > walk_start && std::abs(heading_left) < 0.15)
        {
            const double ticks = std::floor((apart - walk_stop) / drive.pace) - 1.0;
            drive.stride_ticks = uint32_t(std::clamp(ticks, 1.0, double(stride_ticks_max)));
            drive.stride_tick = tick;
            drive.stride_from = view.character;
            drive.walking = true;
            script.window.key_down("w");
            std::fprintf(stderr, "session_peer: a stride of %u ticks from %.3f m off the seat at %.3f m a tick\n",
                         drive.stride_ticks, apart, drive.pace);
        }
        // A look every few frames, once a tick has given the game's view the last one; the
        // first two measure how far a pixel of motion turns the view, across and up.
        if (since % look_frames != 0 || tick - drive.look_tick < 2)
            return;
        drive.look_tick = tick;
        if (!drive.calibration.done())
            return drive.calibration.look(look);
        const int32_t dx =
            int32_t(std::clamp(0.8 * heading_left / drive.calibration.heading_per_pixel, -600.0, 600.0));
        const int32_t dy =
            int32_t(std::clamp(0.8 * elevation_left / drive.calibration.elevation_per_pixel, -600.0, 600.0));
        if (since % 30 == 0)
            std::fprintf(stderr,
                         "session_peer: the seat at %s lies %.3f across and %.3f up of the view from %s, %s\n",
                         position_text(point).c_str(), heading_left, elevation_left,
                         position_text(eye).c_str(), drive.walking ? "walking" : "standing");
        if ((dx != 0 || dy != 0) && !script.window.move_by(dx, dy))
            return fail("no pointer motion to look at the seat");
        return;
    }
    case dc_sit_press:
    case dc_leave_press:
        // The key held over a few frames and ticks, as a player's press lasts: a press shorter
        // than a tick would not reach the world.
        if (since < hover_frames || view.network_tick - drive.press_tick < press_ticks)
            return;
        script.window.key_up("f");
        clicks_next_step(script.step == dc_sit_press ? dc_seated : dc_left);
        return;
    case dc_seated:
    {
        expect_response("the seat");
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        c_scene_object_character* character = game->scene->get_focus_character();
        c_scene_vehicle_group* live = live_vehicle(*game->scene, drive.vehicle_id);
        c_scene_vehicle_body* seat_body = nullptr;
        c_scene_vehicle_component_seat* seat = live != nullptr ? vehicle_seat(*live, seat_body) : nullptr;
        mm_vec3_f64 point{};
        const bool seated = character != nullptr && seat != nullptr &&
                            character->attachment_state == character_attachment_seated && character->seat == seat &&
                            seat_place(*seat_body, *seat, point, drive.forward);
        if (locked)
            game->thread.logic_lock.unlock();
        if (!seated || vehicle == nullptr)
            return;
        // The drive runs on the logic thread again: the game starts it with its next frame.
        game->use_logic_thread = true;
        drive.resting = vehicle->position;
        drive.throttle_tick = view.network_tick;
        std::fprintf(stderr, "session_peer: seated at tick %u, the vehicle at %s facing %s\n", view.network_tick,
                     position_text(drive.resting).c_str(), position_text(drive.forward).c_str());
        script.window.key_down("w");
        clicks_next_step(dc_throttle);
        return;
    }
    case dc_throttle:
        if (vehicle == nullptr)
            return fail("the driven vehicle left the world");
        if (view.network_tick - drive.throttle_tick < throttle_ticks())
            return;
        script.window.key_up("w");
        drive.coast_tick = view.network_tick;
        clicks_next_step(dc_coast);
        return;
    case dc_coast:
        if (vehicle == nullptr)
            return fail("the driven vehicle left the world");
        if (view.network_tick - drive.coast_tick < coast_ticks)
            return;
        drive.driven = vehicle->position;
        std::fprintf(stderr, "session_peer: driven to %s\n", position_text(drive.driven).c_str());
        script.window.key_down("f");
        drive.press_tick = view.network_tick;
        clicks_next_step(dc_leave_press);
        return;
    case dc_left:
    {
        expect_response("standing up");
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_scene_object_character* character = game->scene->get_focus_character();
        const bool standing = character != nullptr && character->attachment_state != character_attachment_seated;
        if (locked)
            game->thread.logic_lock.unlock();
        if (!standing)
            return;
        script.window.key("Escape");
        clicks_next_step(dc_pause);
        return;
    }
    case dc_pause:
        expect_response("the pause menu");
        if (game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_main &&
            game->pause_menu->main_panel != nullptr)
            clicks_click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[pause_save_button],
                         dc_save_view);
        return;
    case dc_save_view:
        expect_response("the save view");
        if (game->pause_menu->current_view == pause_menu_view_save && game->pause_menu->save_dialog != nullptr &&
            since >= 30)
            clicks_click(platform, game->ui, game->pause_menu->save_dialog->name_field, dc_save_name_focus);
        return;
    case dc_save_name_focus:
        if (!select_all_text(since))
            return;
        script.window.type(drive_save_name);
        clicks_next_step(dc_save_name_typed);
        return;
    case dc_save_name_typed:
        if (since < hover_frames)
            return;
        clicks_click(platform, game->ui, game->pause_menu->save_dialog->confirm_button, dc_save_confirm);
        return;
    case dc_save_confirm:
    {
        if (since > 2 * click_response_frames)
            return fail("no saved world at " + saved_vehicle_path());
        if (!journey_file_exists(saved_vehicle_path().c_str()))
            return;
        mm_string text;
        if (!user_file_read_text(platform.file_system, mm_string(saved_vehicle_path().c_str()), text))
            return;
        const std::string xml(text.c_str(), text.length);
        uint32_t main_body = 0;
        {
            const bool locked = game->logic_thread_running;
            if (locked)
                game->thread.logic_lock.lock();
            if (c_scene_vehicle_group* live = live_vehicle(*game->scene, drive.vehicle_id))
                main_body = live->heaviest_body_index < live->bodies.size() ? live->heaviest_body_index : 0;
            if (locked)
                game->thread.logic_lock.unlock();
        }
        const std::optional<mm_vec3_f64> saved = saved_position(xml, main_body);
        if (!saved)
            return fail("the saved vehicle state holds no place of body " + std::to_string(main_body) + ":\n" +
                        xml.substr(0, 2000));
        const mm_vec3_f64 d{saved->x - drive.resting.x, saved->y - drive.resting.y, saved->z - drive.resting.z};
        const double along = d.x * drive.forward.x + d.y * drive.forward.y + d.z * drive.forward.z;
        std::FILE* note = std::fopen("drive.txt", "w");
        if (note == nullptr)
            return fail("no drive.txt");
        std::fprintf(note, "vehicle %u\nbody %u\n", drive.vehicle_id, main_body);
        std::fprintf(note, "rest %.4f %.4f %.4f\nforward %.4f %.4f %.4f\nsaved %.4f %.4f %.4f\nalong %.4f\n",
                     drive.resting.x, drive.resting.y, drive.resting.z, drive.forward.x, drive.forward.y,
                     drive.forward.z, saved->x, saved->y, saved->z, along);
        std::fclose(note);
        std::fprintf(stderr, "session_peer: the saved vehicle stands %.3f m ahead of its rest\n", along);
        if (!(along >= wanted_distance()))
            return fail("the saved vehicle stands " + std::to_string(along) + " m ahead of where it rested, under " +
                        std::to_string(wanted_distance()) + " m");
        clicks_next_step(dc_saved);
        return;
    }
    case dc_saved:
        if (since < hover_frames)
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = editor_to_menu;
        return;
    default:
        return;
    }
}

} // namespace

void step_drive_clicks(mm_platform& platform, const frame_view& view, c_application_state_game* game,
                       c_game_state_vehicle_editor* editor)
{
    c_ui_vehicle_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case dc_build:
        step_build(platform, editor);
        return;
    case dc_preset_load:
        click_toolbar_when(platform, editor, 1, toolbar_load, dc_preset_tab);
        return;
    case dc_preset_tab:
        expect_response("the load view");
        if (editor_view(editor) == 2 && root->load_vehicle_view != nullptr && since >= 30)
        {
            const c_ui_element_tab_button_group& tabs = *root->load_vehicle_view->tab_buttons;
            if (tabs.tabs.size() <= c_ui_vehicle_editor_load_vehicle_view::tab_presets_index)
                return fail("the load view has no presets' tab");
            // The tab's own box: its button stands taller than the clip shows.
            clicks_click(platform, editor->ui, tabs.tabs.get(c_ui_vehicle_editor_load_vehicle_view::tab_presets_index),
                         dc_preset_entry);
        }
        return;
    case dc_preset_entry:
    {
        expect_response("the presets' tab");
        if (editor_view(editor) != 2 ||
            root->load_vehicle_view->current_tab != c_ui_vehicle_editor_load_vehicle_view::tab_presets_index)
            return;
        std::string listed;
        for (const c_ui_element_file_thumbnail* tile : root->load_vehicle_view->tab_presets->grid->entries)
        {
            listed += std::string(" \"") + tile->name.c_str() + "\"";
            if (tile->name == mm_string("Field Buggy"))
            {
                clicks_click(platform, editor->ui, tile, dc_preset_loaded);
                return;
            }
        }
        if (since > click_response_frames)
            fail("the presets' tab lists no Field Buggy but" + listed);
        return;
    }
    case dc_preset_loaded:
        expect_response("the loaded Field Buggy");
        if (editor == nullptr || editor_view(editor) != c_ui_vehicle_editor_interface::view_editing ||
            editor_blocks(*editor, "seat") != 1 || editor_blocks(*editor, "motor_small") != 4 || since < 30)
            return;
        clicks_next_step(dc_spawn);
        return;
    case dc_spawn:
        if (editor != nullptr)
            click_toolbar_when(platform, editor, editor_components(*editor), toolbar_spawn, dc_spawned);
        return;
    default:
        step_world(platform, view, game);
        return;
    }
}

const journey drive_built_journey = {
    .name = "drive_built",
    .role = role_drive_built,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_editor_clicks,
    .quit_step = editor_quitting,
};

const journey drive_joined_journey = {
    .name = "drive_joined",
    .role = role_drive_joined,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_editor_clicks,
    .quit_step = editor_quitting,
};

const journey drive_preset_journey = {
    .name = "drive_preset",
    .role = role_drive_preset,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_editor_clicks,
    .quit_step = editor_quitting,
};

} // namespace session_peer
