/*
 * Checks that a pointer and its object stay in step when the object is deleted or replaced.
 * destructor_tally shows which destructors ran: base adds 1, and derived adds 10 before it.
 */
#include "engine/templates/mm_safe_delete.h"

#include <gtest/gtest.h>

namespace
{
int destructor_tally = 0;

struct base
{
    virtual ~base() { ++destructor_tally; }
};

struct derived : base
{
    ~derived() override { destructor_tally += 10; }
};
} // namespace

TEST(safe_delete, deletes_through_the_virtual_destructor_and_nulls_the_owner)
{
    destructor_tally = 0;
    base* owner = new derived;
    mm_safe_delete(owner);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(destructor_tally, 11);
    mm_safe_delete(owner); // null: nothing
    EXPECT_EQ(destructor_tally, 11);
}

TEST(safe_delete, replacing_form_deletes_the_old_object_and_stores_the_new)
{
    destructor_tally = 0;
    base* owner = new base;
    base* next = new derived;
    mm_safe_delete(owner, next);
    EXPECT_EQ(owner, next);
    EXPECT_EQ(destructor_tally, 1);
    mm_safe_delete(owner, owner); // itself: kept
    EXPECT_EQ(destructor_tally, 1);
    mm_safe_delete(owner, static_cast<base*>(nullptr));
    EXPECT_EQ(owner, nullptr);
    // The earlier 1 plus 11 for the derived object; the call with itself had added nothing.
    EXPECT_EQ(destructor_tally, 12);
}
