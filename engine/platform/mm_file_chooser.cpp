/*
 * Keeps one process-wide chooser pointer; the release store pairs with the acquire load, so a
 * reader sees the chooser's earlier setup.
 */
#include "engine/platform/mm_file_chooser.h"

#include <atomic>

namespace
{
std::atomic<mm_file_chooser*> g_file_chooser{nullptr};
} // namespace

void file_chooser_register(mm_file_chooser* chooser)
{
    g_file_chooser.store(chooser, std::memory_order_release);
}

mm_file_chooser* file_chooser_registered()
{
    return g_file_chooser.load(std::memory_order_acquire);
}
