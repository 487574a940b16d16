/*
 * Checks a queue that hands heap records from one thread to another, and who owns each record
 * along the way. push takes the caller's pointer and leaves it null, while a successful try_pop
 * deletes the record the caller still holds and puts the next one in its place. Both tests let the
 * queue go out of scope first and then expect live_records to be zero, which shows up a leaked
 * record.
 */
#include "engine/templates/mm_queue_locked.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
// Atomic because the producer constructs records while pops on the consumer's thread destroy them.
std::atomic<int> live_records{0};

// Stands in for a packet: a sequence number and an owned byte block.
struct record
{
    explicit record(uint32_t sequence) : sequence(sequence), bytes(sequence % 61, uint8_t(sequence))
    {
        ++live_records;
    }
    ~record() { --live_records; }
    uint32_t sequence;
    std::vector<uint8_t> bytes;
};
} // namespace

TEST(queue_locked, passes_records_between_threads_in_order_without_loss)
{
    constexpr uint32_t total = 20000;
    {
        mm_queue_locked<record> queue;
        std::thread producer([&] {
            for (uint32_t i = 0; i < total; ++i)
            {
                record* r = new record(i);
                queue.push(r);
                ASSERT_EQ(r, nullptr);
            }
        });
        record* received = nullptr;
        uint32_t expected = 0;
        bool intact = true;
        while (expected < total)
        {
            // A successful pop also deletes the record received before, so just the last one is
            // left for the delete after the loop. A failed pop leaves the pointer alone.
            if (!queue.try_pop(received))
            {
                std::this_thread::yield();
                continue;
            }
            intact = intact && received->sequence == expected &&
                     received->bytes == std::vector<uint8_t>(expected % 61, uint8_t(expected));
            ++expected;
        }
        producer.join();
        EXPECT_TRUE(intact);
        EXPECT_FALSE(queue.try_pop(received));
        delete received;
    }
    EXPECT_EQ(live_records.load(), 0);
}

TEST(queue_locked, try_pop_replaces_the_callers_record_and_leaves_it_when_empty)
{
    {
        mm_queue_locked<record> queue;
        record* mine = new record(100);
        EXPECT_FALSE(queue.try_pop(mine));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->sequence, 100u);

        record* a = new record(1);
        queue.push(a);
        record* none = nullptr;
        queue.push(none); // ignored
        EXPECT_TRUE(queue.try_pop(mine));
        EXPECT_EQ(mine->sequence, 1u);
        EXPECT_EQ(live_records.load(), 1); // the old record was deleted
        delete mine;

        // Records still queued belong to the queue.
        record* b = new record(2);
        record* c = new record(3);
        queue.push(b);
        queue.push(c);
    }
    EXPECT_EQ(live_records.load(), 0);
}
