#pragma once

// The one way the engine reaches OpenGL: entry points beyond 1.1 come through GLEW, which
// the platform initialises once the context is current.
#include <GL/glew.h>

// Reads glGetError until it reports nothing. Upload errors are not acted on: the resource
// simply holds less than asked.
void gl_drain_errors();
