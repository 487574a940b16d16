#include "engine/render/mm_gl.h"

void gl_drain_errors()
{
    // Bounded: a lost context can report GL_CONTEXT_LOST on every call.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}
