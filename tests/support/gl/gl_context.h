#pragma once

#include <gtest/gtest.h>

#include <string>

// Tests that call OpenGL derive their fixture from this. The first test of the process
// opens a hidden window whose context stays current on the main thread until the process
// ends; the context is made without version or profile hints, as the game makes its own.
// A test fails at once when no display or context can be had.
class gl_test : public testing::Test
{
protected:
    void SetUp() override;
    // A test must leave no GL error behind: one would point at a call of the code under test.
    void TearDown() override;
};

// Reads and clears every pending GL error; the first one, or 0.
unsigned gl_test_take_error();

// A suite-level fixture's GL context: opens the process's window and context if no test has
// yet; empty when it is current, else why it could not be made.
const std::string& gl_test_context_error();
