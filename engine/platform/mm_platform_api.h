#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/platform/mm_video_mode.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_program.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

struct GLFWwindow;
class mm_camera;

// The one platform object: owns the window and its OpenGL context, turns window and pad
// input into queued events, and sets up the GL state that all drawing relies on. Main
// thread only.
class mm_platform_api : public mm_platform_base
{
public:
    // Starts the task worker and points the physics library's allocations at the engine's
    // 16-byte-aligned allocator.
    mm_platform_api();
    // Releases the GL objects of a window still open and destroys it. GLFW is process-wide
    // and stays up: the application's shutdown ends it.
    ~mm_platform_api() override;

    // Starts the window library ahead of the window, since the settings that make the window
    // need the desktop's size, and reads the primary monitor's mode into `desktop`. False
    // when the library cannot start (open_window then says why).
    bool start_window_library();
    // Opens the window and its context and sets up the GL state. True on failure: without a
    // display, when no window can be made even in windowed mode, or when OpenGL is older
    // than 3.2 (the window then stays). A fullscreen mode of 1 asks for full screen; any
    // other value gives a window.
    bool open_window(int32_t fullscreen_mode, int32_t width, int32_t height, bool vsync);
    // 0 on success, 1 on failure. Replaces the current window, sharing its objects.
    int32_t create_window(int32_t width, int32_t height, int32_t fullscreen_mode, bool vsync);

    // Which of pads 0 to 7 are present; a pad whose presence changed becomes inactive.
    void poll_joysticks() override;
    // Takes the window and framebuffer sizes (at least 1 each) and the aspect ratio.
    void check_client_size() override;
    // Runs the window's event callbacks and reads the present pads.
    void update_input() override;
    // The window's events that come during the wait are queued as update_input queues them.
    void wait_for_input(uint32_t timeout_ms) override;

    void clear_input_events() { input.clear_events(); }
    int32_t get_window_width() const { return window_width; }
    int32_t get_window_height() const { return window_height; }
    // Hides and captures the cursor, or releases it.
    void set_cursor_mode(bool captured);

    // Render state on the current context. Face values other than face_front and
    // face_back change nothing.
    void set_cull_face(uint32_t face);
    void set_depth_func(e_compare_func f);
    void set_stencil_enabled(bool enabled);
    // Compares against the reference under the mask 255.
    void set_stencil_func(e_compare_func f, int32_t reference);
    // The stencil-fail operation is always to keep.
    void set_stencil_op(uint32_t face, e_stencil_op depth_fail, e_stencil_op pass);
    void set_seamless_cube_map(bool enabled);
    void set_blend_enabled(bool enabled);
    // One function for colour and alpha alike.
    void set_blend_func(e_blend_factor source, e_blend_factor destination);
    // Colour and alpha blended by functions of their own.
    void set_blend_func_separate(e_blend_factor color_source, e_blend_factor color_destination,
                                 e_blend_factor alpha_source, e_blend_factor alpha_destination);
    void set_polygon_offset_fill(bool enabled);
    // Which stencil bits writes may change: 255 all, 0 none.
    void set_stencil_write_mask(uint32_t mask);
    // Depth beyond the near and far planes is clamped instead of clipped.
    void set_depth_clamp(bool enabled);
    // Whether drawing and clears change the four colour channels.
    void set_color_write(bool enabled);
    // Draws go to colour attachment `attachment` of the bound framebuffer only.
    void set_draw_buffer(uint32_t attachment);

    // Debug drawing in world space on the current context, for debug views only: every line
    // is its own draw call. Transforms map local points into the world as M · (p, 1); shapes
    // "in the transform's XY plane" lie at local z = 0. Segment counts are clamped to
    // [1, debug_draw_max_segments].
    void draw_line(const mm_camera& camera, const mm_vec3_f64& from, const mm_vec3_f64& to, const mm_color8& color);
    void draw_line_alias(const mm_camera& camera, const mm_vec3_f64& from, const mm_vec3_f64& to,
                         const mm_color8& color);
    void draw_line_transformed(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& from,
                               const mm_vec3_f64& to, const mm_color8& color);
    // The closed outline p0, p1, p2, p3.
    void draw_quad_wire(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& p0,
                        const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_vec3_f64& p3, const mm_color8& color);
    void draw_rect_wire(const mm_camera& camera, const mm_mat4_f64& transform, float x0, float x1, float y0, float y1,
                        const mm_color8& color);
    void draw_box_wire(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& min,
                       const mm_vec3_f64& max, const mm_color8& color);
    void draw_box_wire_centered(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& size,
                                const mm_color8& color);
    // The edges and the six faces; the faces follow the face culling in force.
    void draw_box_solid(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& min,
                        const mm_vec3_f64& max, const mm_color8& color);
    void draw_box_solid_centered(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& size,
                                 const mm_color8& color);
    void draw_ellipse(const mm_camera& camera, const mm_mat4_f64& transform, float radius_x, float radius_y,
                      int32_t segments, const mm_color8& color);
    // A filled disc of 8 segments at the centre, facing the camera.
    void draw_disc_solid_oriented(const mm_camera& camera, const mm_vec3_f64& centre, float radius,
                                  const mm_color8& color);
    // The sides of a cylinder about the local Z axis from z = -height/2 to +height/2.
    void draw_cylinder_wire(const mm_camera& camera, const mm_mat4_f64& transform, float radius, float height,
                            int32_t segments, const mm_color8& color);
    // 12 filled sides, no caps, drawn without face culling; culling is on afterwards.
    void draw_cylinder_solid(const mm_camera& camera, const mm_mat4_f64& transform, float radius, float height,
                             const mm_color8& color);
    // Apex at the local origin, opening along local +Z over the full angle (radians).
    void draw_cone_wire(const mm_camera& camera, const mm_mat4_f64& transform, float angle, float length,
                        const mm_color8& color);
    // Great circles through the local Y axis and the circle about it.
    void draw_sphere(const mm_camera& camera, const mm_mat4_f64& transform, float radius, int32_t segments,
                     const mm_color8& color);

    GLFWwindow* window = nullptr;
    uint32_t vertex_array = 0;
    // The unit segment (0, 0, 0) to (1, 1, 1) and the program that places and colours it.
    mm_resource_buffer_vertex_type<mm_vf_pos> line_buffer{2};
    mm_resource_program line_program{mm_file_path(mm_file_root_system, "basic_shader_line")};
    mm_program_slot* line_position = nullptr;
    mm_program_slot* line_view_projection = nullptr;
    mm_program_slot* line_world = nullptr;
    mm_program_slot* line_color = nullptr;
    // The primary monitor's video mode when the window library started or the window was made.
    mm_video_mode desktop;

    // The running window's display settings (the settings screen), on the GL context's thread.
    // The primary monitor's video modes in the window library's order; none without a monitor.
    mm_queue<mm_video_mode> get_video_modes() const;
    // The primary monitor's current video mode; all 0 without a monitor.
    mm_video_mode get_current_video_mode() const;
    // Mode 1 puts the window on the primary monitor at the size; any other takes it out of
    // full screen at the size and centres it on the monitor's current mode. A size of 0 or
    // less leaves the window as it is.
    void set_window_mode(int32_t window_mode, int32_t width, int32_t height);
    // The swap interval of the current context, remembered in swap_interval.
    void set_swap_interval(int32_t interval);
    int32_t swap_interval = 0;
};

// Installed as the online-service layer's warning hook: the text goes to the debug output
// (stderr).
void steam_warning_message_hook(int32_t severity, const char* text);

// GLFW's error callback: every error after start-up is shown as a message.
void glfw_error_callback(int code, const char* description);
