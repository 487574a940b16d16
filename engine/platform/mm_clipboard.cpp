/*
 * Reads and writes the system clipboard through GLFW, with a scope guard that mutes GLFW's error
 * callback for the length of each call.
 */
#include "engine/platform/mm_clipboard.h"

#include <GLFW/glfw3.h>

namespace
{
// A clipboard without text is an ordinary case, not an error worth a message.
class quiet_errors
{
public:
    // A null callback silences GLFW and hands back the one in force, which the destructor
    // reinstates on each way out, early returns included.
    quiet_errors() : previous(glfwSetErrorCallback(nullptr)) {}
    ~quiet_errors() { glfwSetErrorCallback(previous); }
    quiet_errors(const quiet_errors&) = delete;
    quiet_errors& operator=(const quiet_errors&) = delete;

private:
    GLFWerrorfun previous;
};
}

bool clipboard_get_text(mm_string& out)
{
    quiet_errors quiet;
    const char* text = glfwGetClipboardString(nullptr);
    if (text == nullptr)
        return false;
    out.assign_c_string(text);
    return true;
}

void clipboard_set_text(const mm_string& text)
{
    quiet_errors quiet;
    glfwSetClipboardString(nullptr, text.c_str());
}
