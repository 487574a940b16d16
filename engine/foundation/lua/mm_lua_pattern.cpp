/*
 * Walks a pattern and a subject side by side, and backtracks by returning null to the call that
 * made the last choice. match_at resets the captures and the depth budget; match guards the
 * nesting around match_sequence, which hands captures and the '*', '+' and '-' quantifiers to
 * helpers that call match again for the rest of the pattern. A helper whose rest fails undoes its
 * change to the captures, so after a success they describe that match alone. Captures are kept as
 * pointers into the subject, and their text is copied when push_capture makes Lua values of them.
 */
#include "engine/foundation/lua/mm_lua_pattern.h"

#include <cstring>

namespace
{

// Nested match calls allowed before "pattern too complex", as scripts know it; it also
// bounds the matcher's use of the C stack.
constexpr int max_depth = 200;
// These two stand in a capture's length field. Both are negative, so a real length, which is zero
// or more, is never taken for one.
constexpr std::ptrdiff_t capture_open = -1;
constexpr std::ptrdiff_t capture_position = -2;

bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_alpha(unsigned char c) { return is_upper(c) || is_lower(c); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_graph(unsigned char c) { return c >= 0x21 && c <= 0x7e; }

// The classes are those of the "C" locale whatever the process locale is, so that a
// script matches alike on every machine of a session.
bool in_class(unsigned char c, unsigned char letter)
{
    bool result = false;
    // An upper-case letter is folded to pick the class and the answer is inverted at the end: "%D"
    // on '7' finds is_digit true and returns false. The default case returns at once, past that
    // inversion, so "%." compares with '.' itself.
    switch (is_upper(letter) ? letter + ('a' - 'A') : letter)
    {
    case 'a': result = is_alpha(c); break;
    case 'c': result = c < 0x20 || c == 0x7f; break;
    case 'd': result = is_digit(c); break;
    case 'g': result = is_graph(c); break;
    case 'l': result = is_lower(c); break;
    case 'p': result = is_graph(c) && !is_alpha(c) && !is_digit(c); break;
    case 's': result = c == ' ' || (c >= '\t' && c <= '\r'); break;
    case 'u': result = is_upper(c); break;
    case 'w': result = is_alpha(c) || is_digit(c); break;
    case 'x': result = is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); break;
    case 'z': result = c == 0; break; // an older spelling of "\0" that scripts still use
    default: return letter == c; // "%" before anything else stands for that character
    }
    return is_upper(letter) ? !result : result;
}

} // namespace

mm_lua_pattern_matcher::mm_lua_pattern_matcher(lua_State* state, const char* subject, std::size_t subject_length,
                                               const char* pattern, std::size_t pattern_length)
    : state_(state), subject_begin_(subject), subject_end_(subject + subject_length),
      pattern_end_(pattern + pattern_length), work_(state)
{
}

const char* mm_lua_pattern_matcher::match_at(const char* position, const char* pattern)
{
    // Callers try one start after another on the same matcher, so captures left by an earlier try
    // are dropped here.
    level_ = 0;
    depth_left_ = max_depth;
    return match(position, pattern);
}

const char* mm_lua_pattern_matcher::match(const char* s, const char* p)
{
    // The budget counts calls nested at one time, not calls made in all, because each return gives
    // its unit back. A long subject may need thousands of calls in turn; it takes a 201st nested
    // one to raise the error.
    if (depth_left_ == 0)
        luaL_error(state_, "pattern too complex");
    --depth_left_;
    const char* result = match_sequence(s, p);
    ++depth_left_;
    return result;
}

// Single items without a quantifier loop here; only choices (quantifiers and captures,
// which may have to be undone) recurse.
const char* mm_lua_pattern_matcher::match_sequence(const char* s, const char* p)
{
    for (;;)
    {
        work_.add();
        if (p == pattern_end_)
            return s;
        switch (*p)
        {
        case '(':
            // A "()" is complete as soon as it is opened: p + 2 steps over its ')', and
            // close_capture, which looks for capture_open, passes over it.
            if (p + 1 < pattern_end_ && p[1] == ')')
                return open_capture(s, p + 2, capture_position);
            return open_capture(s, p + 1, capture_open);
        case ')': return close_capture(s, p + 1);
        case '$':
            if (p + 1 == pattern_end_)
                return s == subject_end_ ? s : nullptr;
            break; // an ordinary character anywhere but at the end
        case '%':
            if (p + 1 == pattern_end_)
                break; // class_end reports it
            if (p[1] == 'b')
            {
                s = match_balance(s, p + 2);
                if (s == nullptr)
                    return nullptr;
                // Steps over '%', 'b' and the two delimiters, which match_balance has made sure
                // are there.
                p += 4;
                continue;
            }
            if (p[1] == 'f')
            {
                p += 2;
                if (p == pattern_end_ || *p != '[')
                    luaL_error(state_, "missing '[' after '%%f' in pattern");
                const char* end = class_end(p);
                // A frontier takes no characters; it holds where the character before s is outside
                // the set and the one at s is inside. Beyond either end the subject reads as '\0',
                // so on "the" the pattern "%f[%w]" holds at the start ('\0', then 't') and
                // "%f[%W]" at the end ('e', then '\0').
                unsigned char before = s == subject_begin_ ? 0 : static_cast<unsigned char>(s[-1]);
                unsigned char here = s < subject_end_ ? static_cast<unsigned char>(*s) : 0;
                if (set_matches(before, p, end - 1) || !set_matches(here, p, end - 1))
                    return nullptr;
                p = end;
                continue;
            }
            if (is_digit(static_cast<unsigned char>(p[1])))
            {
                s = match_back_reference(s, p[1]);
                if (s == nullptr)
                    return nullptr;
                p += 2;
                continue;
            }
            break;
        default: break;
        }

        // One character class, perhaps with a quantifier.
        const char* end = class_end(p);
        // At the end of the subject nothing matches and *s is not read, but the item can still
        // pass with zero repetitions below.
        bool matched = s < subject_end_ && class_matches(static_cast<unsigned char>(*s), p, end);
        char quantifier = end < pattern_end_ ? *end : '\0';
        if (!matched)
        {
            if (quantifier == '*' || quantifier == '?' || quantifier == '-')
            {
                p = end + 1; // zero repetitions
                continue;
            }
            return nullptr;
        }
        switch (quantifier)
        {
        case '?':
        {
            // Tries with the character first, then without it. "a?ab" on "ab" takes the 'a', fails
            // to find "ab" in "b", and goes on from the same s with "ab". The second choice has no
            // alternative left after it, so it loops instead of using up depth.
            const char* result = match(s + 1, end + 1);
            if (result != nullptr)
                return result;
            p = end + 1;
            continue;
        }
        // One repetition is already matched at s, so the rest of '+' is a '*' from the next
        // character.
        case '+': return expand_longest(s + 1, p, end);
        case '*': return expand_longest(s, p, end);
        case '-': return expand_shortest(s, p, end);
        default:
            ++s;
            p = end;
            continue;
        }
    }
}

// The end of the character class that starts at p.
const char* mm_lua_pattern_matcher::class_end(const char* p) const
{
    // Finds the end without testing any subject character, and raises when the item is cut short.
    // class_matches and set_matches do not look at pattern_end_ themselves; they rely on this
    // having run first.
    const char* q = p + 1;
    if (*p == '%')
    {
        if (q == pattern_end_)
            luaL_error(state_, "malformed pattern (ends with '%%')");
        return q + 1;
    }
    if (*p != '[')
        return q;
    if (q < pattern_end_ && *q == '^')
        ++q;
    // The first character of a set is never its end, so "[]]" and "[^]]" hold ']'.
    for (;;)
    {
        if (q == pattern_end_)
            luaL_error(state_, "malformed pattern (missing ']')");
        char c = *q++;
        // An escaped character is skipped together with its '%', so the first ']' in "[%]]" does
        // not end the set.
        if (c == '%')
        {
            if (q == pattern_end_)
                luaL_error(state_, "malformed pattern (missing ']')");
            ++q;
        }
        if (q < pattern_end_ && *q == ']')
            return q + 1;
    }
}

bool mm_lua_pattern_matcher::class_matches(unsigned char c, const char* p, const char* end) const
{
    switch (*p)
    {
    case '.': return true;
    case '%': return in_class(c, static_cast<unsigned char>(p[1]));
    // end is one past the set, so end - 1 is the closing ']' that set_matches takes as its limit.
    case '[': return set_matches(c, p, end - 1);
    default: return static_cast<unsigned char>(*p) == c;
    }
}

// p is the set's '[' and close its ']'.
bool mm_lua_pattern_matcher::set_matches(unsigned char c, const char* p, const char* close) const
{
    bool inside = true;
    const char* q = p + 1;
    if (*q == '^')
    {
        inside = false;
        ++q;
    }
    // The first member that holds c decides the answer: `inside` is true for a plain set and false
    // after '^'.
    for (; q < close; ++q)
    {
        if (*q == '%')
        {
            ++q;
            if (in_class(c, static_cast<unsigned char>(*q)))
                return inside;
        }
        else if (q + 2 < close && q[1] == '-')
        {
            // A range needs a character between the '-' and the closing ']': "[a-z]" is one, but
            // in "[a-]" q + 2 is already the ']', so 'a' and '-' stand for themselves. A reversed
            // range such as "[z-a]" holds nothing.
            if (static_cast<unsigned char>(q[0]) <= c && c <= static_cast<unsigned char>(q[2]))
                return inside;
            q += 2;
        }
        else if (static_cast<unsigned char>(*q) == c)
            return inside;
    }
    return !inside;
}

// Takes as many characters as it can, then gives them back one by one until the rest matches. For
// "a*ab" on "aaab" the count is 3, where the rest "ab" meets only "b"; at 2 it meets "ab" and the
// match ends at offset 4.
const char* mm_lua_pattern_matcher::expand_longest(const char* s, const char* p, const char* end)
{
    std::size_t count = 0;
    while (s + count < subject_end_ && class_matches(static_cast<unsigned char>(s[count]), p, end))
    {
        ++count;
        work_.add();
    }
    for (;;)
    {
        const char* result = match(s + count, end + 1);
        if (result != nullptr)
            return result;
        if (count == 0)
            return nullptr;
        --count;
    }
}

// Tries the rest first and takes one more character each time that fails. For "<.->" on "<a><b>"
// the rest ">" fails at 'a', one character is taken, and the match ends after "<a>", where '*'
// would have run on to the last '>'.
const char* mm_lua_pattern_matcher::expand_shortest(const char* s, const char* p, const char* end)
{
    for (;;)
    {
        const char* result = match(s, end + 1);
        if (result != nullptr)
            return result;
        if (s == subject_end_ || !class_matches(static_cast<unsigned char>(*s), p, end))
            return nullptr;
        ++s;
    }
}

const char* mm_lua_pattern_matcher::open_capture(const char* s, const char* p, std::ptrdiff_t kind)
{
    if (level_ >= max_captures)
        luaL_error(state_, "too many captures");
    // Entered before the rest is matched, because a ')' or a back reference there looks it up. If
    // the rest fails the level drops again, and the caller's next choice sees the captures it had
    // before.
    captures_[level_] = capture{s, kind};
    ++level_;
    const char* result = match(s, p);
    if (result == nullptr)
        --level_;
    return result;
}

const char* mm_lua_pattern_matcher::close_capture(const char* s, const char* p)
{
    // Finds the innermost capture still open. In "((a)b)" the first ')' closes index 1; the second
    // passes over that one, now closed, and closes index 0.
    int index = level_ - 1;
    while (index >= 0 && captures_[index].length != capture_open)
        --index;
    if (index < 0)
        luaL_error(state_, "invalid pattern capture");
    // Set before the rest runs, so that a back reference can use it, and reopened on failure,
    // since another choice may close the capture elsewhere.
    captures_[index].length = s - captures_[index].start;
    const char* result = match(s, p);
    if (result == nullptr)
        captures_[index].length = capture_open;
    return result;
}

// p points at the two delimiters after "%b".
const char* mm_lua_pattern_matcher::match_balance(const char* s, const char* p)
{
    if (pattern_end_ - p < 2)
        luaL_error(state_, "malformed pattern (missing arguments to '%%b')");
    if (s == subject_end_ || *s != p[0])
        return nullptr;
    // For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1 and reaches 0 at offset 6, so offset 7 is
    // returned. A subject that ends with the depth above zero is no match.
    int depth = 1;
    while (++s < subject_end_)
    {
        work_.add();
        // The closing delimiter is looked at first, so "%b''" ends at the next quote.
        if (*s == p[1])
        {
            if (--depth == 0)
                return s + 1;
        }
        else if (*s == p[0])
            ++depth;
    }
    return nullptr;
}

const char* mm_lua_pattern_matcher::match_back_reference(const char* s, char digit)
{
    // "%0" gives index -1 and is refused, and so is a reference to a capture still open, as in
    // "(a%1)".
    int index = digit - '1';
    if (index < 0 || index >= level_ || captures_[index].length == capture_open)
        luaL_error(state_, "invalid capture index %%%d", index + 1);
    // A position capture has no text, and so nothing to repeat.
    if (captures_[index].length == capture_position)
        return nullptr;
    auto length = static_cast<std::size_t>(captures_[index].length);
    // The comparison is a single call however long the capture is, so its length is charged here
    // in blocks of 64 bytes.
    work_.add(length / 64);
    // The length is tested first, so memcmp does not read past the end of the subject.
    if (static_cast<std::size_t>(subject_end_ - s) < length || std::memcmp(captures_[index].start, s, length) != 0)
        return nullptr;
    return s + length;
}

void mm_lua_pattern_matcher::push_capture(int index, const char* start, const char* end)
{
    // Without captures the whole match stands in for the first one; a higher index has nothing to
    // name.
    if (index >= level_)
    {
        if (index != 0)
            luaL_error(state_, "invalid capture index %%%d", index + 1);
        lua_pushlstring(state_, start, std::size_t(end - start));
        return;
    }
    const capture& c = captures_[index];
    // A pattern such as "(a" can match to its end with the capture still open, so the error comes
    // when the capture is pushed.
    if (c.length == capture_open)
        luaL_error(state_, "unfinished capture");
    // Scripts count from 1: a "()" reached after "he" in "hello" is at offset 2 and gives 3.
    if (c.length == capture_position)
        lua_pushinteger(state_, lua_Integer(c.start - subject_begin_) + 1);
    else
        lua_pushlstring(state_, c.start, std::size_t(c.length));
}

int mm_lua_pattern_matcher::push_captures(const char* start, const char* end)
{
    int count = (level_ == 0 && start != nullptr) ? 1 : level_;
    // There can be 32 captures, more than the 20 free stack slots Lua promises a C function.
    luaL_checkstack(state_, count, "too many captures");
    for (int i = 0; i < count; ++i)
        push_capture(i, start, end);
    return count;
}
