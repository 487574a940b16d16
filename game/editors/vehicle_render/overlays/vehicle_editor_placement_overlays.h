#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/component_voxel_definition.h"

class c_game_state_vehicle_editor;
class component_definition;
class microprocessor_definition;
class mm_camera;
struct vehicle_editor_overlay_frame;
struct vehicle_editor_placement_entry;

// The face quad on the side of `cell` (voxels of the frame `frame`) that looks along
// `direction` (frame axes): front outward, or `reversed` with its front toward the cell.
mm_mat4_f64 vehicle_editor_face_quad_matrix(const mm_mat4_f64& frame, const mm_vec3_s32& cell,
                                            const mm_vec3_s32& direction, bool reversed);
// The quad's outward direction points toward the camera position.
bool vehicle_editor_face_looks_at(const mm_mat4_f64& quad, const mm_vec3_f64& camera_position);

// The outer faces of the cells under `matrix`: a face between two listed cells is left out.
void vehicle_editor_draw_voxel_shell(c_game_state_vehicle_editor& editor, const mm_camera& camera,
                                     const mm_mat4_f64& matrix, const mm_queue<component_voxel_definition>& cells,
                                     mm_color8 color);
// The parts of a preview's drawing: its problem markers (or its red shell), and what its
// shaft and pipe ends meet.
constexpr uint32_t preview_marks = 1u << 0;
constexpr uint32_t preview_ends = 1u << 1;
// One preview's `parts`: its problem markers and its ends' marks when `placeable`, else the
// red shell of its cells. The preview follows the eased placement position with
// `follows_cursor`, else sits on its voxel. A microcontroller's design takes the
// definition's mirror bits while it is drawn.
void vehicle_editor_draw_placement_preview(vehicle_editor_overlay_frame& frame,
                                           const vehicle_editor_placement_entry& entry,
                                           const component_definition& definition,
                                           microprocessor_definition* design, bool placeable, bool follows_cursor,
                                           uint32_t parts);

// Build mode: the previews, the quad on the face the piece would attach to (cyan when it
// attaches, red when not), the hovered part's ends, what the previews' ends meet over them
// and the rotation labels.
void vehicle_editor_draw_build_overlay(vehicle_editor_overlay_frame& frame);
// Whether the build mode lets the player place the definition: unlocked, everything
// unlocked by the game's settings, or a microcontroller.
bool vehicle_editor_is_placeable(const component_definition& definition);
// Erase mode: the red shells of the components about to go and of their mirror images.
void vehicle_editor_draw_erase_overlay(vehicle_editor_overlay_frame& frame);
// The previews' mirror images, from the last preview to the first.
void vehicle_editor_draw_mirrored_previews(vehicle_editor_overlay_frame& frame);
// The selection grid's faces where the held clipboard meets the vehicle, those toward the
// editor camera, in world space.
void vehicle_editor_draw_clipboard_conflicts(vehicle_editor_overlay_frame& frame);
