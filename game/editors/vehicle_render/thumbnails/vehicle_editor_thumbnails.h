#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/mm_camera.h"

class c_game_state_vehicle_editor;
class c_scene_vehicle_group;
class mm_image;
class mm_platform;
class mm_string;

// The vehicle's square picture: drawn from above its +x, +z side with an orthographic
// camera sized to it, over the editor's thumbnail background, into the editor's 512 x 512
// thumbnail targets. Each call needs the GL context current and ends with the window's
// framebuffer bound. Before the editor's targets exist nothing is drawn.

// The side of the picture in pixels.
constexpr uint32_t vehicle_thumbnail_side = 512;

// The camera of the picture: `size` metres square, 1.3 × the vehicle's largest extent (at
// least 1 m), standing `size` metres back from the centre of mass. Refreshes the bounds.
mm_camera_orthographic vehicle_editor_thumbnail_camera(c_scene_vehicle_group& group, float& size);

// Draws the picture into the editor's resolve target over `clear`. With GRID LINES on the
// meshes are drawn without grid lines and rebuilt with them for the next frame. False when
// the editor's targets or programs are not made yet.
bool vehicle_editor_render_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                     c_scene_vehicle_group& group, mm_color8 clear);
// Draws the picture and reads it into `image` (RGBA, bottom row first, stride 2048). False,
// with the image left alone, when nothing could be drawn.
bool vehicle_editor_capture_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                      c_scene_vehicle_group& group, mm_image& image, mm_color8 clear);
// Works off the editor's pending GPU requests, then draws the picture and writes it as a
// PNG: under the game data with `to_game_data`, else under the user data folder. A failed
// write is the file layer's and is not reported.
void vehicle_editor_save_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                   c_scene_vehicle_group& group, const mm_string& path, bool to_game_data,
                                   mm_color8 clear);
