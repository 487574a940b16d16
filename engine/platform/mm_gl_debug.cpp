#include "engine/platform/mm_gl_debug.h"

#include <mutex>

namespace
{
// The driver may call back from its own threads when output is not synchronous.
std::mutex seen_lock;
mm_queue<uint32_t> seen_ids;

bool is_routine(GLuint id)
{
    return id == 131169 || id == 131185 || id == 131218;
}
}

void GLAPIENTRY gl_debug_message_callback(GLenum, GLenum, GLuint id, GLenum, GLsizei, const GLchar*, const void*)
{
    if (is_routine(id))
        return;
    std::lock_guard<std::mutex> guard(seen_lock);
    for (uint32_t seen : seen_ids)
    {
        if (seen == id)
            return;
    }
    if (seen_ids.size() < gl_debug_seen_id_cap)
        seen_ids.push_back(id);
}

mm_queue<uint32_t> gl_debug_seen_ids()
{
    std::lock_guard<std::mutex> guard(seen_lock);
    return seen_ids;
}
