#include "engine/platform/mm_question_box.h"

#include <atomic>

namespace
{
std::atomic<mm_question_box*> g_question_box{nullptr};
} // namespace

void question_box_register(mm_question_box* box)
{
    g_question_box.store(box, std::memory_order_release);
}

mm_question_box* question_box_registered()
{
    return g_question_box.load(std::memory_order_acquire);
}
