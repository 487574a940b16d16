/*
 * Keeps two independent process-wide flags in relaxed atomics: a reader on another thread gets a
 * whole value, but seeing a flag change promises nothing about other data written before it.
 */
#include "engine/foundation/session/mm_network_session_flags.h"

#include <atomic>

namespace
{
std::atomic<bool> g_is_server{false};
std::atomic<bool> g_session_is_open{false};
}

bool network_is_server()
{
    return g_is_server.load(std::memory_order_relaxed);
}

void network_set_is_server(bool value)
{
    g_is_server.store(value, std::memory_order_relaxed);
}

bool network_session_is_open()
{
    return g_session_is_open.load(std::memory_order_relaxed);
}

void network_set_session_is_open(bool value)
{
    g_session_is_open.store(value, std::memory_order_relaxed);
}
