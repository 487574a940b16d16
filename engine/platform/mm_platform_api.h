#pragma once

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_base.h"

#include <cstdint>

struct GLFWwindow;

// The one platform object: owns the window and its OpenGL context, turns window and pad
// input into queued events, and sets up the GL state that all drawing relies on. Main
// thread only.
class mm_platform_api : public mm_platform_base
{
public:
    // Starts the task worker and points the physics library's allocations at the engine's
    // 16-byte-aligned allocator.
    mm_platform_api();
    // Destroys a window still open, and ends GLFW with it.
    ~mm_platform_api() override;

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
    void set_blend_func(e_blend_factor source, e_blend_factor destination);
    void set_polygon_offset_fill(bool enabled);

    GLFWwindow* window = nullptr;
    uint32_t vertex_array = 0;
    // The primary monitor's video mode when the window was made.
    int32_t desktop_width = 0;
    int32_t desktop_height = 0;
    int32_t desktop_refresh_rate = 0;
};

// Installed as the online-service layer's warning hook: the text goes to the debug output
// (stderr).
void steam_warning_message_hook(int32_t severity, const char* text);

// GLFW's error callback: every error after start-up is shown as a message.
void glfw_error_callback(int code, const char* description);
