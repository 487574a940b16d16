#pragma once

// The vehicle editor at the start island's workbench, as the workbench's journey and the
// editor clicks' journeys open it: the bench, the pause menu's file buttons, the editor's
// vehicle and its toolbar, and the vehicle the editor's spawn puts on the bench.
#include "session_peer/session_peer_frame.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "support/ui_click_points.h"

#include <cstdint>
#include <optional>
#include <string>

class c_application_state_game;
class c_game_state_vehicle_editor;
class c_scene;
class c_scene_object_edit_grid;
class c_scene_vehicle_component_base;
class mm_platform;

namespace session_peer
{

// The pause menu's Save and Load, in the order of its tool buttons.
constexpr uint32_t pause_save_button = 1;
constexpr uint32_t pause_load_button = 2;
// The top toolbar's spawn, new, load, save, erase, paint and logic buttons, by their place on
// it.
constexpr uint32_t toolbar_spawn = 1;
constexpr uint32_t toolbar_new = 2;
constexpr uint32_t toolbar_load = 3;
constexpr uint32_t toolbar_save = 4;
constexpr uint32_t toolbar_erase = 9;
constexpr uint32_t toolbar_paint = 10;
constexpr uint32_t toolbar_logic = 12;

// The workbench the message named; the world's, not owned.
extern c_scene_object_edit_grid* opened_workbench;

// The edit area of the player's tile nearest to the player; null without one.
c_scene_object_edit_grid* start_workbench(c_scene& world, const mm_vec3_f64& player);

// The pause menu's tool button of the index is there and enabled.
bool pause_button_enabled(c_application_state_game& game, uint32_t index);

// The editor vehicle's components of the definition.
uint32_t editor_blocks(const c_game_state_vehicle_editor& editor, const char* name);

// All of the editor vehicle's components.
uint32_t editor_components(const c_game_state_vehicle_editor& editor);

// The editor interface's view (c_ui_vehicle_editor_interface); -1 without an editor.
int32_t editor_view(c_game_state_vehicle_editor* editor);

// The window pixel where the editor camera shows a world point, or nothing behind it.
std::optional<ui_window_pixel> editor_world_pixel(const mm_platform& platform, const c_game_state_vehicle_editor& editor,
                                                  const mm_vec3_f64& point);

// The window pixel where the editor camera shows a point of the vehicle, or nothing when the
// point lies behind the camera.
std::optional<ui_window_pixel> editor_vehicle_pixel(const mm_platform& platform,
                                                    const c_game_state_vehicle_editor& editor, mm_vec3_f64 local);

// Once the editor shows its editing view with `components` components, the toolbar's button.
void click_toolbar_when(mm_platform& platform, c_game_state_vehicle_editor* editor, uint32_t components,
                        uint32_t button, uint32_t then);

// The editor vehicle's first component of the definition; null without one.
const c_scene_vehicle_component_base* editor_component(const c_game_state_vehicle_editor& editor, const char* name);

// The pointer onto the bench block's top face, where the chosen piece goes (the editor places
// what its preview showed under the pointer at the last frame); then, frames later, the click.
void point_at_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then);

// The click on the bench block's top face, then the step `then`.
void click_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then);

// The vehicle the spawn put on the opened workbench (the session's own request brings it
// into the world); null until it is there.
const vehicle_view* vehicle_at_workbench(const frame_view& view);

// The text of the file the world keeps the vehicle in; nothing when it cannot be read.
std::optional<std::string> spawned_vehicle_file(mm_platform& platform, const vehicle_view& spawned);

} // namespace session_peer
