#pragma once

#include "engine/templates/mm_queue.h"

#include <GL/glew.h>

#include <cstdint>

// The ids that the driver's debug messages are recorded under stop being recorded once
// this many are held, so a driver that invents ids cannot grow the list without end.
constexpr uint32_t gl_debug_seen_id_cap = 256;

// The driver's debug-message callback: remembers each new id once, except three ids of
// routine buffer and texture notices. It writes nothing anywhere.
void GLAPIENTRY gl_debug_message_callback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                          GLsizei length, const GLchar* message, const void* user);

// A copy of the ids recorded so far, in the order first seen.
mm_queue<uint32_t> gl_debug_seen_ids();
