#pragma once

#include "engine/foundation/lua/mm_lua_limits.h"

#include <lua.hpp>

#include <cstddef>

// Matches Lua 5.3 patterns for the string functions offered to scripts. It backtracks as
// the language defines, counts its steps and stops with the script's time-limit error once
// the running call's deadline has passed. Errors in the pattern are raised as script
// errors when the match reaches them, as scripts expect.
//
// Raising long-jumps out of the matcher: it owns no memory, and neither may its callers
// hold any while they use it.
class mm_lua_pattern_matcher
{
public:
    static constexpr int max_captures = 32;

    // The subject and pattern must outlive the matcher (they are Lua strings on the stack).
    mm_lua_pattern_matcher(lua_State* state, const char* subject, std::size_t subject_length, const char* pattern,
                           std::size_t pattern_length);

    // Matches the pattern, from `pattern` to the end given at construction, at `position`
    // only; returns the end of the match or null. Captures are those of the last success.
    const char* match_at(const char* position, const char* pattern);

    // Pushes capture `index`; with no captures, index 0 is the whole match [start, end).
    void push_capture(int index, const char* start, const char* end);
    // Pushes every capture, or the whole match when there are none and `start` is not null;
    // returns how many were pushed.
    int push_captures(const char* start, const char* end);

    // Counts work done for the match outside the matcher (such as building a replacement).
    void add_work(std::size_t cost = 1) { work_.add(cost); }

private:
    struct capture
    {
        const char* start;
        std::ptrdiff_t length; // or capture_open / capture_position
    };

    const char* match(const char* s, const char* p);
    const char* match_sequence(const char* s, const char* p);
    const char* class_end(const char* p) const;
    bool class_matches(unsigned char c, const char* p, const char* end) const;
    bool set_matches(unsigned char c, const char* p, const char* close) const;
    const char* expand_longest(const char* s, const char* p, const char* end);
    const char* expand_shortest(const char* s, const char* p, const char* end);
    const char* open_capture(const char* s, const char* p, std::ptrdiff_t kind);
    const char* close_capture(const char* s, const char* p);
    const char* match_balance(const char* s, const char* p);
    const char* match_back_reference(const char* s, char digit);

    lua_State* state_;
    const char* subject_begin_;
    const char* subject_end_;
    const char* pattern_end_;
    int depth_left_ = 0;
    int level_ = 0;
    capture captures_[max_captures];
    mm_lua_work_counter work_;
};
