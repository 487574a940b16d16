#include "game/vehicle/body/hull/c_surface_loop.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Every node goes with its loop, whatever the ring's length; the sanitizer's leak check sees
// any node left behind.
TEST(surface_loop, deleting_a_loop_frees_every_node_of_its_ring)
{
    for (uint32_t nodes : {0u, 1u, 3u})
    {
        SCOPED_TRACE(nodes);
        auto stack = std::make_unique<c_surface_loop_stack>();
        auto* loop_ptr = new c_surface_loop();
        stack->push_back_owned(loop_ptr);
        c_surface_loop& loop = *loop_ptr;
        c_surface_loop_edge* last = nullptr;
        for (uint32_t i = 0; i < nodes; ++i)
            last = loop.insert_after(last, i, {int32_t(i), 0, 0});
        ASSERT_EQ(loop.node_count(), nodes);
        stack.reset();

        c_surface_loop kept;
        last = nullptr;
        for (uint32_t i = 0; i < nodes; ++i)
            last = kept.insert_after(last, i, {0, int32_t(i), 0});
        kept.clear();
        EXPECT_EQ(kept.head, nullptr);
        EXPECT_EQ(kept.node_count(), 0u);
        kept.clear();
    }
}

} // namespace
