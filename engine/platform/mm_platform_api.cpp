/*
 * Connects the engine to GLFW, OpenGL and the physics library's allocator. open_window brings up
 * the library, the window with its context, the OpenGL entry points and the line-drawing objects,
 * in that order, because each step needs the one before. From then on GLFW's callbacks find the
 * platform through the window's user pointer and pass events to its input member, which
 * update_input fills by polling. Pads have no callback here: poll_joysticks notes which are
 * present and update_input reads those.
 */
#include "engine/platform/mm_platform_api.h"

#include "engine/foundation/memory/mm_memory.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_gl_debug.h"
#include "engine/platform/mm_message_box.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <LinearMath/btAlignedAllocator.h>

#include <cstdio>

namespace
{
// The physics library's allocations: always 16-byte aligned, whatever alignment it asks for.
void* physics_alloc(size_t size)
{
    // A request for zero bytes becomes one byte, so it is still an allocation of real size with a
    // block to free.
    return mm_aligned_alloc(size == 0 ? 1 : size);
}

void* physics_alloc_aligned(size_t size, int)
{
    return mm_aligned_alloc(size == 0 ? 1 : size);
}

void physics_free(void* block)
{
    mm_aligned_free(block);
}

// Installed once, before main, in every program holding the platform: a physics object
// made before the first platform was constructed would otherwise come from the library's
// own allocator and be handed to ours when deleted.
const bool physics_allocator_installed = [] {
    btAlignedAllocSetCustom(physics_alloc, physics_free);
    // Bullet keeps separate hooks for plain and aligned allocation. Both are replaced, and both
    // can share physics_free because each block comes from mm_aligned_alloc.
    btAlignedAllocSetCustomAligned(physics_alloc_aligned, physics_free);
    return true;
}();

mm_platform_api* platform_of(GLFWwindow* window)
{
    // The cast matches the type of `this` stored by create_window. That happens before the
    // callbacks are installed, so they always find a platform.
    return static_cast<mm_platform_api*>(glfwGetWindowUserPointer(window));
}

void platform_key_callback(GLFWwindow* window, int key, int, int action, int)
{
    platform_of(window)->input.on_key(key, action);
}

void platform_char_callback(GLFWwindow* window, unsigned int code_point)
{
    platform_of(window)->input.on_char(code_point);
}

void platform_cursor_position_callback(GLFWwindow* window, double x, double y)
{
    mm_platform_api* platform = platform_of(window);
    platform->input.on_cursor_position(x, y, platform->framebuffer_width, platform->framebuffer_height);
}

void platform_mouse_button_callback(GLFWwindow* window, int button, int action, int)
{
    platform_of(window)->input.on_mouse_button(button, action);
}

void platform_scroll_callback(GLFWwindow* window, double, double y_offset)
{
    platform_of(window)->input.on_scroll(y_offset);
}
}

void steam_warning_message_hook(int32_t, const char* text)
{
    std::fputs(text == nullptr ? "" : text, stderr);
    std::fflush(stderr);
}

void glfw_error_callback(int, const char* description)
{
    mm_string text("GLFW ERROR: \n");
    text.append(mm_string(description == nullptr ? "" : description));
    platform_message_box(text.c_str());
}

mm_platform_api::mm_platform_api()
{
    (void)physics_allocator_installed;
    // Names are declared here, while line_program.create waits for open_window, when a context is
    // current.
    line_position = line_program.add_attribute("vertexPosition_in");
    line_view_projection = line_program.add_uniform("mat_view_proj");
    line_world = line_program.add_uniform("mat_world");
    line_color = line_program.add_uniform("color");
}

mm_platform_api::~mm_platform_api()
{
    // The OpenGL objects go first because destroying the window also destroys its context. Without
    // a window there is no context to release them in.
    if (window != nullptr)
    {
        if (line_program.gl_program != 0)
            line_program.release_gl();
        if (line_buffer.gl_name != 0)
            line_buffer.release_gl();
        glfwDestroyWindow(window);
        window = nullptr;
    }
}

bool mm_platform_api::start_window_library()
{
    // Further glfwInit calls return success at once, so open_window can call it again after this.
    // Here true means success.
    if (glfwInit() != GLFW_TRUE)
        return false;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    // The mode belongs to GLFW, so its numbers are copied out; with no monitor, desktop is a
    // default mm_video_mode.
    desktop = mode != nullptr ? mm_video_mode{mode->width, mode->height, mode->refreshRate} : mm_video_mode{};
    return true;
}

// Returns true on failure and false on success, the reverse of start_window_library.
bool mm_platform_api::open_window(int32_t fullscreen_mode, int32_t width, int32_t height, bool vsync)
{
    // Without a device the audio stays silent and the game runs on.
    audio.init();
    if (glfwInit() != GLFW_TRUE)
    {
        // Without a display the game cannot run; say so rather than end in silence.
        const char* reason = nullptr;
        glfwGetError(&reason);
        mm_string text("Cannot open the game window: no display is available");
        if (reason != nullptr)
        {
            text.append(mm_string(" ("));
            text.append(mm_string(reason));
            text.push_back(')');
        }
        platform_message_box(text.c_str());
        return true;
    }
    // Set after glfwInit has succeeded, so on a first opening a failed start is reported once, by
    // the message above.
    glfwSetErrorCallback(glfw_error_callback);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_FALSE);
    glfwWindowHint(GLFW_SRGB_CAPABLE, GLFW_TRUE);

    // create_window returns 0 on success. If full screen is refused, the same size is tried as an
    // ordinary window before giving up.
    if (create_window(width, height, fullscreen_mode, vsync) != 0 && create_window(width, height, 0, vsync) != 0)
    {
        glfwTerminate();
        platform_message_box("Failed to create GLFW window");
        return true;
    }

    // The result is not trusted either way: what matters is the version and the entry
    // points below.
    glewExperimental = GL_TRUE;
    // GLEW loads entry points from the current context, which create_window has just set.
    glewInit();
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Contexts older than 3.0 do not know the two version queries: they raise an error and leave
    // the zeros, which the next test refuses. Draining the errors keeps them from showing up in
    // later checks.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // 3.1 is refused, while 3.2 and 4.0 pass. A null glGenVertexArrays means the entry points did
    // not load.
    if (major < 3 || (major == 3 && minor < 2) || glGenVertexArrays == nullptr)
    {
        mm_string text("OpenGL 3.2 is required but your version is ");
        text.append(mm_string::construct_format_int(major, "%d"));
        text.push_back('.');
        text.append(mm_string::construct_format_int(minor, "%d"));
        text.append(mm_string(". Are your graphics drivers up to date?"));
        platform_message_box(text.c_str());
        return true;
    }

    if (glDebugMessageCallbackARB != nullptr)
    {
        glDebugMessageCallbackARB(gl_debug_message_callback, nullptr);
        // Low-severity messages start out disabled in this extension. A count of 0 with null ids
        // selects all messages of that severity.
        if (glDebugMessageControlARB != nullptr)
            glDebugMessageControlARB(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_LOW_ARB, 0, nullptr, GL_TRUE);
    }

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_MULTISAMPLE);

    GLuint name = 0;
    glGenVertexArrays(1, &name);
    vertex_array = name;
    // Stays bound when this returns, since core-profile contexts refuse attribute setup and
    // drawing without a vertex array.
    glBindVertexArray(name);

    line_program.create(file_system);

    mm_vf_pos* ends = line_buffer.vertices();
    ends[0] = {0.0f, 0.0f, 0.0f};
    ends[1] = {1.0f, 1.0f, 1.0f};
    line_buffer.create(file_system);

    poll_joysticks();
    return false;
}

// Returns 0 on success and 1 on failure. The new window is made before the old one is destroyed,
// so a failure leaves the current window in place, and passing the old one as the share keeps its
// textures, buffers and programs alive in the new context.
int32_t mm_platform_api::create_window(int32_t width, int32_t height, int32_t fullscreen_mode, bool vsync)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode != nullptr)
    {
        // Hints affect only windows created later, so they precede glfwCreateWindow. Matching the
        // desktop's depth and refresh rate avoids needless mode changes in full screen.
        glfwWindowHint(GLFW_RED_BITS, mode->redBits);
        glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
        glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
        desktop = {mode->width, mode->height, mode->refreshRate};
    }

    GLFWwindow* created =
        glfwCreateWindow(width, height, "Tidehollow", fullscreen_mode == 1 ? monitor : nullptr, window);
    if (created == nullptr)
        return 1;

    if (window != nullptr)
        glfwDestroyWindow(window);
    window = created;
    glfwSetWindowUserPointer(window, this);
    glfwMakeContextCurrent(window);

    // Centres the window: 1280 by 720 on a 1920 by 1080 desktop lands at 320, 180.
    if (fullscreen_mode != 1 && mode != nullptr)
        glfwSetWindowPos(window, desktop.width / 2 - width / 2, desktop.height / 2 - height / 2);

    glfwSetKeyCallback(window, platform_key_callback);
    glfwSetCharCallback(window, platform_char_callback);
    glfwSetCursorPosCallback(window, platform_cursor_position_callback);
    glfwSetMouseButtonCallback(window, platform_mouse_button_callback);
    glfwSetScrollCallback(window, platform_scroll_callback);
    // The interval belongs to the current context, so it is set again for each new window.
    glfwSwapInterval(vsync ? 1 : 0);
    swap_interval = vsync ? 1 : 0;
    return 0;
}

void mm_platform_api::poll_joysticks()
{
    for (mm_platform_pad& pad : input.pads)
    {
        uint8_t present = glfwJoystickPresent(pad.id) == GLFW_TRUE ? 1 : 0;
        if (present != pad.present)
        {
            pad.present = present;
            // A pad that comes or goes starts inactive; flush_input_events then withholds its
            // input until a button on a present pad wakes them.
            pad.active = 0;
        }
    }
}

void mm_platform_api::check_client_size()
{
    if (window == nullptr)
        return;
    // Focus and scale are refreshed on every call, ahead of the early return for an unchanged
    // size.
    window_focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    glfwGetWindowContentScale(window, &scale_x, &scale_y);
    ui_scale = scale_x > 0.0f ? scale_x : 1.0f;
    int w = 0;
    int h = 0;
    int fw = 0;
    int fh = 0;
    glfwGetWindowSize(window, &w, &h);
    glfwGetFramebufferSize(window, &fw, &fh);
    if (w == window_width && h == window_height && int64_t(fw) == int64_t(framebuffer_width) &&
        int64_t(fh) == int64_t(framebuffer_height))
        return;
    // A minimised window can report 0 by 0. Storing at least 1 keeps the aspect division defined;
    // the stored 1 then differs from the reported 0, so this part repeats until the window is
    // restored.
    window_width = w < 1 ? 1 : w;
    window_height = h < 1 ? 1 : h;
    framebuffer_width = fw < 1 ? 1u : uint32_t(fw);
    framebuffer_height = fh < 1 ? 1u : uint32_t(fh);
    aspect = float(window_width) / float(window_height);
}

void mm_platform_api::update_input()
{
    // The window callbacks run inside this call, so their events are queued before the pointer and
    // pads are read.
    glfwPollEvents();
    // The window library drops a motion that ends where it last put the pointer itself, as it
    // does when it gives a captured pointer back: a pointer taken there later, or the place it
    // was given back at, would never be seen. A free pointer is read where it stands.
    if (window != nullptr && glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_NORMAL)
    {
        double x = 0.0;
        double y = 0.0;
        glfwGetCursorPos(window, &x, &y);
        input.on_cursor_position(x, y, framebuffer_width, framebuffer_height);
    }
    for (mm_platform_pad& pad : input.pads)
    {
        if (pad.present == 0)
            continue;
        int axis_count = 0;
        int button_count = 0;
        // GLFW owns both arrays. For a pad unplugged since the last poll_joysticks it gives null
        // and a count of 0.
        const float* axes = glfwGetJoystickAxes(pad.id, &axis_count);
        const unsigned char* buttons = glfwGetJoystickButtons(pad.id, &button_count);
        platform_pad_read(pad, axes, axis_count, buttons, button_count, input.pad_buttons);
    }
}

void mm_platform_api::wait_for_input(uint32_t timeout_ms)
{
    if (window == nullptr)
    {
        mm_platform_base::wait_for_input(timeout_ms);
        return;
    }
    // GLFW takes seconds, so 16 ms becomes 0.016; dividing as integers would give 0. An event ends
    // the wait early, and its callbacks run during the call.
    glfwWaitEventsTimeout(double(timeout_ms) / 1000.0);
}

void mm_platform_api::set_cursor_mode(bool captured)
{
    // The disabled mode hides the pointer and lets it move without limit; update_input then stops
    // reading its position directly and relies on the callback.
    if (window != nullptr)
        glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
}
