/*
 * Exercises the string class from its storage up: block sizes and moves, editing, searching,
 * building, number conversion, and conversion between UTF-8 and UTF-16. Most tests run a table of
 * inputs and compare the result as a std::string that holds every byte. Many then pass the string
 * to one shared check of its storage rules, so an operation that gives the right text in a wrongly
 * sized block still fails. The last test repeats number conversions under a locale whose decimal
 * separator is a comma.
 */
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/foundation/text/mm_string.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Goes by the length rather than the terminator, so a zero byte inside the text takes part in the
// comparison.
std::string bytes_of(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// Appends byte by byte because a C-string argument ends at the first zero: "ab\0c" has to arrive
// with length 4.
mm_string make(const std::string& bytes)
{
    mm_string s;
    for (char c : bytes)
        s.push_back(c);
    return s;
}

// The invariants every operation keeps: an aligned block sized by the storage rule (none
// for "") and a terminator after the text.
testing::AssertionResult follows_rule(const mm_string& s)
{
    // Even "" must point at a readable terminator although its capacity is 0, and the alignment
    // rule holds for that pointer too.
    if (s.data == nullptr)
        return testing::AssertionFailure() << "no text";
    if (reinterpret_cast<std::uintptr_t>(s.data) % 16 != 0)
        return testing::AssertionFailure() << "block not 16-byte aligned";
    // The terminator counts towards the block: length 31 needs 32 bytes and gets 32, length 32
    // needs 33 and gets 64.
    if (s.capacity != (s.length == 0 ? 0 : mm_string::capacity_for(s.length + 1)))
        return testing::AssertionFailure()
               << "length " << s.length << " has capacity " << s.capacity;
    if (s.data[s.length] != '\0')
        return testing::AssertionFailure() << "no terminator";
    return testing::AssertionSuccess();
}

// A minimal list with the one member split needs.
struct string_list
{
    std::vector<mm_string> items;
    // The pointer holds only until the next emplace_back, which may move the vector's items, so
    // split has to finish one piece before it asks for another.
    mm_string* emplace_back() { return &items.emplace_back(); }
};

std::vector<std::string> split_to_vector(const char* text, const char* separator)
{
    string_list list;
    mm_string(text).split(separator, list);
    std::vector<std::string> out;
    for (const mm_string& piece : list.items)
    {
        EXPECT_TRUE(follows_rule(piece));
        out.push_back(bytes_of(piece));
    }
    return out;
}

} // namespace

TEST(string_storage, capacity_for_is_the_next_power_of_two_from_32)
{
    // The rows sit on both sides of each boundary: a power of two maps to itself and one more byte
    // doubles it. Even 0 gives 32, so the rule that "" takes no block is kept by the string
    // operations and not by this function.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 32}, {1, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}, {1024, 1024}, {1025, 2048},
    };
    for (auto [n, expected] : cases)
        EXPECT_EQ(mm_string::capacity_for(n), expected) << n;
}

TEST(string_storage, block_size_follows_the_length)
{
    // "" takes no block, and neither does a text cut back to "".
    mm_string empty;
    EXPECT_EQ(empty.capacity, 0u);
    EXPECT_TRUE(follows_rule(empty));
    mm_string cut("abc");
    cut.erase(0, 3);
    EXPECT_EQ(cut.capacity, 0u);
    EXPECT_TRUE(follows_rule(cut));
    // A null pointer is accepted and gives the same empty string without a block.
    EXPECT_STREQ(mm_string(nullptr).c_str(), "");
    EXPECT_TRUE(follows_rule(mm_string(nullptr)));

    const std::pair<uint32_t, uint32_t> cases[] = {{31, 32}, {32, 64}, {63, 64}, {64, 128}};
    for (auto [length, expected] : cases)
    {
        mm_string s(std::string(length, 'x').c_str());
        EXPECT_EQ(s.length, length);
        EXPECT_EQ(s.capacity, expected) << length;
        mm_string copy(s);
        EXPECT_EQ(copy.capacity, expected) << length;
    }

    // Removing the 32nd byte moves the block back from 64 to 32 bytes.
    mm_string erased(std::string(32, 'x').c_str());
    erased.erase_char(5);
    EXPECT_EQ(erased.length, 31u);
    EXPECT_EQ(erased.capacity, 32u);
    mm_string popped(std::string(32, 'x').c_str());
    popped.pop_back();
    EXPECT_EQ(popped.capacity, 32u);
}

TEST(string_storage, grows_and_shrinks_through_every_length)
{
    mm_string s;
    std::string expected;
    for (int i = 0; i < 300; ++i)
    {
        // The changing letters make a lost or misplaced byte show after a move to another block.
        // Up to length 300 the block goes from 32 through 64, 128 and 256 to 512 bytes, and the
        // loop below takes it all the way back.
        char c = char('a' + i % 26);
        s.push_back(c);
        expected.push_back(c);
        ASSERT_TRUE(follows_rule(s)) << i;
    }
    EXPECT_EQ(bytes_of(s), expected);
    while (!s.empty())
    {
        s.pop_back();
        expected.pop_back();
        ASSERT_TRUE(follows_rule(s)) << s.length;
    }
    EXPECT_EQ(s.capacity, 0u);

    s.assign_c_string("abc");
    // The 97 new bytes are zeros and count as text. Cutting to 2 then keeps the front and brings
    // the block from 128 back to 32 bytes.
    s.resize(100);
    EXPECT_TRUE(follows_rule(s));
    EXPECT_EQ(bytes_of(s), std::string("abc") + std::string(97, '\0'));
    s.resize(2);
    EXPECT_TRUE(follows_rule(s));
    EXPECT_EQ(bytes_of(s), "ab");

    // The lengths run 20, 30, 40, 50, so the block grows once, from 32 to 64 bytes on the third
    // append.
    mm_string appended("0123456789");
    for (int i = 0; i < 4; ++i)
        appended.append(mm_string("0123456789"));
    EXPECT_EQ(appended.length, 50u);
    EXPECT_TRUE(follows_rule(appended));
}

TEST(string_storage, reserve_and_assign_keep_a_larger_block_until_the_length_changes)
{
    mm_string source("text");
    source.reserve(1000);
    // The storage check would reject this string: four bytes call for a 32-byte block, and the
    // reserved one has 1024. The capacity is therefore compared directly.
    EXPECT_EQ(source.capacity, 1024u);
    EXPECT_EQ(bytes_of(source), "text");

    mm_string target("something else");
    // Assigning carries over the source's capacity and not just its text, here through assign and
    // below through operator=.
    target.assign(source);
    EXPECT_EQ(target.capacity, 1024u);
    EXPECT_EQ(bytes_of(target), "text");
    mm_string assigned;
    assigned = source;
    EXPECT_EQ(assigned.capacity, 1024u);

    // The first change of length sizes the block by the rule again, so 1024 drops to 32. A
    // reservation does not outlast a push_back.
    target.push_back('!');
    EXPECT_TRUE(follows_rule(target));
    EXPECT_EQ(bytes_of(target), "text!");

    // Reserving less than the text needs must not cut it.
    mm_string long_text(std::string(100, 'y').c_str());
    long_text.reserve(0);
    EXPECT_TRUE(follows_rule(long_text));
    EXPECT_EQ(bytes_of(long_text), std::string(100, 'y'));
}

// A reader fills the bytes itself: the block is kept while the size class stays, replaced
// (never cleared or copied) when it changes, and dropped for "".
TEST(string_storage, resize_for_overwrite_keeps_the_block_only_within_its_size_class)
{
    struct case_t
    {
        const char* what;
        std::string before;
        uint32_t length;
        bool same_block;
    };
    const case_t cases[] = {
        {"shorter, same class", "twenty-byte text....", 5, true},
        {"longer, same class", "abc", 31, true},
        {"longer, next class", "abc", 32, false},
        {"shorter, smaller class", std::string(100, 'x'), 3, false},
        {"from no block", "", 7, false},
        {"to empty", "abc", 0, false},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_string s(c.before.c_str());
        // Kept for its address only: the call may release the old block, so the pointer is
        // compared and never read.
        const char* old_block = s.data;
        char* bytes = s.resize_for_overwrite(c.length);
        EXPECT_EQ(bytes, s.data);
        EXPECT_EQ(s.length, c.length);
        EXPECT_TRUE(follows_rule(s));
        EXPECT_EQ(s.data == old_block, c.same_block);
        // The contents are unspecified after the call, so each byte is written before any is read.
        // The length and the terminator are already in place.
        for (uint32_t i = 0; i < c.length; ++i)
            bytes[i] = char('a' + i % 26);
        EXPECT_EQ(bytes_of(s), std::string(bytes, c.length));
    }

    // A moved-from string has no block to keep.
    mm_string source("abc");
    mm_string moved(std::move(source));
    std::memcpy(source.resize_for_overwrite(2), "hi", 2);
    EXPECT_TRUE(follows_rule(source));
    EXPECT_EQ(bytes_of(source), "hi");
    // Length 0 gives up the block but still returns a readable empty C string, not null.
    EXPECT_STREQ(moved.resize_for_overwrite(0), "");
    EXPECT_TRUE(follows_rule(moved));
}

TEST(string_storage, moved_from_string_reads_empty_and_stays_usable)
{
    mm_string source("abc");
    mm_string moved(std::move(source));
    EXPECT_EQ(bytes_of(moved), "abc");
    // A moved-from string must answer like "" in comparison, concat, substr and the conversions,
    // with no special handling by the caller.
    EXPECT_STREQ(source.c_str(), "");
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(source.equals(mm_string()));
    EXPECT_EQ(bytes_of(source.concat(moved)), "abc");
    EXPECT_EQ(bytes_of(source.substr(0)), "");
    EXPECT_EQ(source.to_int(10), 0);
    EXPECT_TRUE(source.to_wstring().empty());
    EXPECT_EQ(split_to_vector(source.c_str(), ","), std::vector<std::string>{""});

    // Copying or assigning from a moved-from string gives a regular "" whose data is not null, so
    // the emptied state does not spread to other strings.
    mm_string copy(source);
    EXPECT_TRUE(follows_rule(copy));
    mm_string assigned("old");
    assigned.assign(source);
    EXPECT_TRUE(follows_rule(assigned));
    EXPECT_EQ(bytes_of(assigned), "");

    source.push_back('x');
    EXPECT_TRUE(follows_rule(source));
    EXPECT_EQ(bytes_of(source), "x");

    // Moving from source a second time makes reserve start from a string without a block. The new
    // 64-byte block must hold a terminator at once, or c_str would read bytes nobody wrote.
    mm_string reserved(std::move(source));
    source.reserve(40);
    EXPECT_EQ(source.capacity, 64u);
    EXPECT_STREQ(source.c_str(), "");

    // Move assignment releases the target's old block (the leak checker watches this).
    mm_string target("to be replaced");
    target = std::move(moved);
    EXPECT_EQ(bytes_of(target), "abc");
}

TEST(string_storage, operations_accept_the_string_own_bytes)
{
    mm_string s("abc");
    // The argument's bytes are the receiver's own, so the length to add has to be fixed before the
    // receiver grows, and the old bytes must outlive any change of block.
    s.append(s);
    EXPECT_EQ(bytes_of(s), "abcabc");
    for (int i = 0; i < 4; ++i)
        s.append(s);
    // Doubling 6 four times gives 12, 24, 48 and 96. The block is replaced at 48 (64 bytes) and at
    // 96 (128 bytes), while the argument still refers to the same string.
    EXPECT_EQ(s.length, 96u);
    EXPECT_TRUE(follows_rule(s));

    // The source points into the 128-byte block that the shorter text no longer fits by rule, so
    // the two bytes must be saved before that block is released.
    s.assign_c_string(s.c_str() + 94);
    EXPECT_EQ(bytes_of(s), "bc");
    EXPECT_TRUE(follows_rule(s));
}

TEST(string_edit, insert_erase_and_pop)
{
    mm_string s("ace");
    s.insert_char('b', 1);
    s.insert_char('d', 3);
    s.insert_char('>', 0);
    // The text is ">abcde" by now, so position 6 equals the length and the byte goes at the end.
    s.insert_char('<', 6);
    EXPECT_EQ(bytes_of(s), ">abcde<");
    // Each erase moves the rest to the left, so the indexes refer to the text as it then stands:
    // "abcde<", then "abde<" without index 2, then "abde" without index 4.
    s.erase_char(0);
    s.erase_char(2);
    s.erase_char(4);
    EXPECT_EQ(bytes_of(s), "abde");
    s.pop_back();
    EXPECT_EQ(bytes_of(s), "abd");

    // Out-of-range positions stay inside the text.
    s.insert_char('!', 99);
    // The insert was clamped to the end, but an erase past the end does nothing, so the '!' just
    // added stays.
    s.erase_char(99);
    EXPECT_EQ(bytes_of(s), "abd!");
    mm_string empty;
    empty.pop_back();
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(follows_rule(empty));
}

TEST(string_edit, insert_and_erase_runs_of_bytes)
{
    mm_string s("ad");
    s.insert(1, mm_string("bc"));
    s.insert(99, mm_string("!"));
    s.insert(0, mm_string());
    EXPECT_EQ(bytes_of(s), "abcd!");
    // Its own bytes, whose block moves as it grows past 32 bytes.
    mm_string grown(std::string(20, 'x').c_str());
    grown.insert(10, grown);
    EXPECT_EQ(bytes_of(grown), std::string(40, 'x'));
    EXPECT_TRUE(follows_rule(grown));

    s.erase(1, 2);
    EXPECT_EQ(bytes_of(s), "ad!");
    // The count is cut to what follows position 1, which leaves "a". The next erase starts past
    // the end and removes nothing.
    s.erase(1, 99);
    s.erase(5, 1);
    EXPECT_EQ(bytes_of(s), "a");
    EXPECT_TRUE(follows_rule(s));
}

TEST(string_query, equality_counts_every_byte)
{
    // Both texts read "ab" up to the zero byte, so only a comparison over the full length tells
    // them apart.
    mm_string a = make(std::string("ab\0c", 4));
    mm_string b = make(std::string("ab\0d", 4));
    EXPECT_TRUE(a.equals(a));
    EXPECT_TRUE(a.not_equals(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(mm_string("ab").not_equals(mm_string("abc")));
    EXPECT_TRUE(mm_string("ab") != mm_string("ab "));
    EXPECT_TRUE(mm_string("abc") == mm_string("abc"));

    // The C-string comparison stops at the first zero byte, as C text does.
    EXPECT_TRUE(a.equals_c_string("ab"));
    EXPECT_FALSE(mm_string("ab").equals_c_string("abc"));
    EXPECT_TRUE(mm_string().equals_c_string(nullptr));
}

TEST(string_query, rfind)
{
    struct row
    {
        const char* text;
        const char* needle;
        uint32_t skip;
        int32_t expected;
    };
    // The skip value drops that many bytes from the end of the text first, and the whole match
    // must lie in what is left. With skip 1, "abcb" is searched as "abc": "b" is found at 1, "cb"
    // is not found, and the empty needle matches at the new end, 3. A skip beyond the length
    // leaves nothing to search and gives -1 for "b".
    const row rows[] = {
        {"abcb", "b", 0, 3},     {"abcb", "b", 1, 1},  {"abcb", "abcbx", 0, -1},
        {"abcb", "cb", 0, 2},    {"abcb", "cb", 1, -1}, {"abcb", "", 1, 3},
        {"aaa", "aa", 0, 1},     {"abcb", "ab", 2, 0},  {"ab", "b", 5, -1},
        {"", "", 0, 0},          {"abc", "x", 0, -1},
    };
    for (const row& r : rows)
        EXPECT_EQ(mm_string(r.text).rfind(r.needle, r.skip), r.expected)
            << r.text << " " << r.needle << " " << r.skip;
}

TEST(string_query, substr)
{
    struct row
    {
        uint32_t position;
        int32_t count;
        const char* expected;
    };
    // A count of -1 runs to the end, and one that is too large is cut there: position 3 with 99
    // gives "lo". A start past the end gives "" and is no error.
    const row rows[] = {
        {1, -1, "ello"}, {2, 0, ""}, {1, 3, "ell"}, {3, 99, "lo"}, {9, 2, ""}, {0, 5, "hello"},
    };
    const mm_string hello("hello");
    for (const row& r : rows)
    {
        mm_string piece = hello.substr(r.position, r.count);
        EXPECT_EQ(bytes_of(piece), r.expected) << r.position << " " << r.count;
        EXPECT_TRUE(follows_rule(piece));
    }
    EXPECT_EQ(bytes_of(hello), "hello");
}

TEST(string_query, split)
{
    using pieces = std::vector<std::string>;
    // Empty pieces are kept, so there is one piece more than there are separators: "a,,b" gives
    // three, and a separator at either end gives an empty piece there. Text without a separator,
    // "" included, gives one.
    EXPECT_EQ(split_to_vector("", ","), pieces{""});
    EXPECT_EQ(split_to_vector("abc", ","), pieces{"abc"});
    EXPECT_EQ(split_to_vector("a,,b", ","), (pieces{"a", "", "b"}));
    EXPECT_EQ(split_to_vector("a,b,", ","), (pieces{"a", "b", ""}));
    EXPECT_EQ(split_to_vector(",a", ","), (pieces{"", "a"}));
    // A longer separator matches only as a whole, so the single ':' stays in its piece. An empty
    // separator, in the next row, splits nowhere.
    EXPECT_EQ(split_to_vector("a::b:c", "::"), (pieces{"a", "b:c"}));
    EXPECT_EQ(split_to_vector("ab", ""), pieces{"ab"});

    // Split adds to what the list already holds, so a caller that reuses a list has to clear it
    // first.
    string_list list;
    list.emplace_back()->assign_c_string("kept");
    mm_string("x y").split(" ", list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(bytes_of(list.items[0]), "kept");
    EXPECT_EQ(bytes_of(list.items[2]), "y");
}

TEST(string_build, replace_all)
{
    struct row
    {
        const char* text;
        const char* needle;
        const char* replacement;
        const char* expected;
    };
    // The scan runs from left to right and takes matches that do not overlap: in "aaa" the first
    // "aa" becomes "b" and the last 'a' is left over. Replacement text is not searched again;
    // otherwise turning "<" into "<<" would never end. An empty needle changes nothing.
    const row rows[] = {
        {"a\\b\\c", "\\", "/", "a/b/c"},
        {"abc", "x", "y", "abc"},
        {"aaa", "aa", "b", "ba"},
        {"<a<", "<", "<<", "<<a<<"},
        {"line\nnext\n", "\n", "\\n", "line\\nnext\\n"},
        {"abab", "ab", "", ""},
        {"abc", "", "y", "abc"},
        {"", "a", "b", ""},
    };
    for (const row& r : rows)
    {
        mm_string text(r.text);
        mm_string result = text.replace_all(r.needle, r.replacement);
        EXPECT_EQ(bytes_of(result), r.expected) << r.text;
        EXPECT_TRUE(follows_rule(result));
        // The result is a separate string, and the receiver keeps its text.
        EXPECT_EQ(bytes_of(text), r.text);
    }
}

TEST(string_build, concat_keeps_the_receiver)
{
    mm_string a("foo");
    mm_string joined = a.concat(mm_string("bar"));
    EXPECT_EQ(bytes_of(joined), "foobar");
    EXPECT_EQ(bytes_of(a.concat_c_string(std::string(40, 'z').c_str())),
              "foo" + std::string(40, 'z'));
    // A null argument adds nothing, as if it were "".
    EXPECT_EQ(bytes_of(a.concat_c_string(nullptr)), "foo");
    EXPECT_EQ(bytes_of(a), "foo");
    EXPECT_TRUE(follows_rule(joined));
}

TEST(string_build, byte_sets_and_case)
{
    mm_string mixed("a1b2-c3");
    // The argument is a set of bytes and not a substring. The two calls are complements: the
    // digits split "a1b2-c3" into "123" and "ab-c". An empty set keeps nothing and removes
    // nothing.
    EXPECT_EQ(bytes_of(mixed.keep_chars("0123456789")), "123");
    EXPECT_EQ(bytes_of(mixed.remove_chars("0123456789")), "ab-c");
    EXPECT_EQ(bytes_of(mixed.keep_chars("")), "");
    EXPECT_EQ(bytes_of(mixed.remove_chars("")), "a1b2-c3");
    mm_string long_text(std::string(70, 'q').c_str());
    mm_string kept = long_text.keep_chars("q");
    EXPECT_EQ(kept.length, 70u);
    EXPECT_TRUE(follows_rule(kept));
    // Removing all 70 bytes must leave a "" without a block, not an empty text in a large one.
    EXPECT_TRUE(follows_rule(long_text.remove_chars("q")));

    // Only ASCII letters change; the bytes of "é" pass through.
    mm_string text("Hello, WORLD \xC3\xA9[`@{");
    // The four bytes '[', '`', '@' and '{' are the direct neighbours of the ASCII letter ranges,
    // so a range test that is off by one would change them.
    EXPECT_EQ(bytes_of(text.to_lower()), "hello, world \xC3\xA9[`@{");
    EXPECT_EQ(bytes_of(text.to_upper()), "HELLO, WORLD \xC3\xA9[`@{");

    // A letter is raised only at the start of the text or after a space, so the 'w' in
    // "hello-world" stays small. The rest of a word is not lowered: "ALL caps" becomes "ALL Caps".
    const std::pair<const char*, const char*> capitalized[] = {
        {"hello big world", "Hello Big World"},
        {"a  b", "A  B"},
        {"hello-world x", "Hello-world X"},
        {"ALL caps", "ALL Caps"},
        {"trailing ", "Trailing "},
        {" \xC3\xA9t\xC3\xA9", " \xC3\xA9t\xC3\xA9"},
        {"", ""},
    };
    for (auto [in, expected] : capitalized)
        EXPECT_EQ(bytes_of(mm_string(in).capitalize_words()), expected) << in;
}

TEST(string_build, trim_right_char)
{
    const std::pair<const char*, const char*> rows[] = {
        {"x///", "x"}, {"///", ""}, {"/x", "/x"}, {"", ""}, {"a/b/", "a/b"},
    };
    for (auto [in, expected] : rows)
    {
        mm_string trimmed = mm_string(in).trim_right_char('/');
        EXPECT_EQ(bytes_of(trimmed), expected) << in;
        EXPECT_TRUE(follows_rule(trimmed));
    }
    mm_string long_tail(("ab" + std::string(60, ' ')).c_str());
    mm_string trimmed = long_tail.trim_right_char(' ');
    EXPECT_EQ(bytes_of(trimmed), "ab");
    // The 62 bytes needed a 64-byte block; the two that are left go in one of 32.
    EXPECT_EQ(trimmed.capacity, 32u);
}

TEST(string_number, to_int_reads_like_a_32_bit_strtoul)
{
    struct row
    {
        const char* text;
        int32_t base;
        int32_t expected;
    };
    // Values are read as unsigned 32-bit numbers and then taken as signed. 4294967295 becomes -1,
    // and 4294967296 is held at the same maximum, so it gives -1 as well. A minus sign negates
    // modulo 2^32, which turns -4294967295 into 1. Base 0 takes the base from the prefix: "017" is
    // octal, 15.
    const row rows[] = {
        {"ff", 16, 255},        {"0x1F", 16, 31},       {"12", 10, 12},
        {"  42abc", 10, 42},    {"", 10, 0},            {"abc", 10, 0},
        {"-1", 10, -1},         {"4294967295", 10, -1}, {"4294967296", 10, -1},
        {"2147483648", 10, INT32_MIN}, {"-4294967295", 10, 1}, {"017", 0, 15},
    };
    for (const row& r : rows)
        EXPECT_EQ(mm_string(r.text).to_int(r.base), r.expected) << r.text;
}

TEST(string_number, to_float_reads_like_atof)
{
    // Reading stops at the first byte that cannot belong to the number, so "1,5" gives 1 and "abc"
    // gives 0. The expected values have exact binary forms, so comparing with == is sound.
    const std::pair<const char*, float> rows[] = {
        {"", 0.0f}, {"1.5", 1.5f}, {"  -2.25e1x", -22.5f}, {"abc", 0.0f}, {"1,5", 1.0f},
    };
    for (auto [text, expected] : rows)
        EXPECT_EQ(mm_string(text).to_float(), expected) << text;
}

TEST(string_number, formatting)
{
    EXPECT_EQ(bytes_of(mm_string::construct_format_int(5, "%d")), "5");
    EXPECT_EQ(bytes_of(mm_string::construct_format_int(7, "%02u")), "07");
    EXPECT_EQ(bytes_of(mm_string::construct_format_int(-3, "volume_%d")), "volume_-3");
    EXPECT_EQ(bytes_of(mm_string::construct_format_float(1.5f, "%.2f")), "1.50");
    EXPECT_EQ(bytes_of(mm_string::construct_format_float(2.5f, "%.1f sec")), "2.5 sec");
    // The largest value takes 20 digits, the longest text this call has to hold.
    EXPECT_EQ(bytes_of(mm_string::construct_from_u64(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(bytes_of(mm_string::construct_from_u64(0)), "0");

    mm_string s(std::string(50, 'x').c_str());
    // Formatting over 50 bytes of text also brings the block down from 64 to 32 bytes.
    s.assign_format_int(12, "%d");
    EXPECT_EQ(bytes_of(s), "12");
    EXPECT_TRUE(follows_rule(s));
    s.assign_format_float(0.125f, "%g");
    EXPECT_EQ(bytes_of(s), "0.125");

    // Too long for the buffer: cut, never overflowing.
    mm_string cut_int = mm_string::construct_format_int(7, "%040d");
    // The full text would be 39 zeros and a 7. Only the first 31 bytes are kept, so the 7 is lost
    // without any error. The float form below keeps 63 bytes: "1." and 61 zeros.
    EXPECT_EQ(bytes_of(cut_int), std::string(31, '0'));
    mm_string cut_float = mm_string::construct_format_float(1.0f, "%.70f");
    EXPECT_EQ(bytes_of(cut_float), "1." + std::string(61, '0'));
    EXPECT_TRUE(follows_rule(cut_float));
}

TEST(string_utf8, is_valid_utf8)
{
    // Cut sequences, stray continuation bytes and surrogates are refused: ED A0 80 would be
    // 0xD800, while ED 9F BF is 0xD7FF, the last value before them. The overlong pair C0 AF counts
    // as valid here, although to_wstring replaces both of its bytes.
    const std::pair<const char*, bool> rows[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xC3", false},
        {"\xED\xA0\x80", false},
        {"\xED\x9F\xBF", true},
        {"\xE2\x82\xAC", true},
        {"\xE2\x82", false},
        {"\xF0\x9F\x98\x80", true},
        {"\x80", false},
        {"\xFF", false},
        {"\xC0\xAF", true},
        {"a\xED", false},
        {"\xC3\x41", false},
    };
    for (auto [text, valid] : rows)
        EXPECT_EQ(mm_string(text).is_valid_utf8(), valid) << text;
}

TEST(string_utf8, append_code_point)
{
    // The rows sit on both sides of the length changes at 0x80 and 0x800. Values above 0x10FFFF
    // are still encoded, up to 0x1FFFFF, which fills the 21 payload bits of four bytes; anything
    // larger appends nothing.
    const std::pair<uint32_t, const char*> rows[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, ""},
    };
    for (auto [cp, expected] : rows)
    {
        // The leading "<" shows that existing text is kept, also when the value is refused.
        mm_string s("<");
        s.append_code_point(cp);
        EXPECT_EQ(bytes_of(s), std::string("<") + expected) << std::hex << cp;
    }
}

TEST(string_utf16, round_trips_through_surrogate_pairs)
{
    // Code points above 0xFFFF take two units. For 0x1F600, subtracting 0x10000 leaves 0xF600; its
    // upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00. 0x10FFFF is the last
    // value a pair can hold, DBFF DFFF.
    const std::pair<const char*, std::u16string> rows[] = {
        {"", u""},
        {"abc", u"abc"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
    };
    for (const auto& [utf8, utf16] : rows)
    {
        EXPECT_EQ(mm_string(utf8).to_wstring(), utf16) << utf8;
        // Starts with other text to show that the call replaces and does not append, even when the
        // input is empty.
        mm_string back("previous");
        back.assign_wstring(utf16);
        EXPECT_EQ(bytes_of(back), utf8);
        EXPECT_TRUE(follows_rule(back));
    }
}

TEST(string_utf16, malformed_input_becomes_replacement_characters)
{
    // A sequence that starts well but is cut short becomes one replacement character, as E2 82
    // does before 'x'. Bytes that cannot start or continue a sequence count one by one: A0 may not
    // follow ED, so ED A0 80 gives three, and F4 90 80 80, which lies above 0x10FFFF, gives four.
    // A zero byte ends the conversion.
    const std::pair<std::string, std::u16string> from_utf8[] = {
        {"\xC3", u"\xFFFD"},
        {"a\xFF" "b", u"a\xFFFD" "b"},
        {"\xE2\x82x", u"\xFFFDx"},
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"\xC0\xAF", u"\xFFFD\xFFFD"},
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\x80\xC3\xA9", u"\xFFFD\u00E9"},
        {std::string("ab\0cd", 5), u"ab"},
    };
    for (const auto& [utf8, utf16] : from_utf8)
        EXPECT_EQ(make(utf8).to_wstring(), utf16) << utf8;

    // A surrogate without its partner becomes EF BF BD, and the unit after it is still read on its
    // own. In the last row the low half comes first, so the two form no pair and give two
    // replacements.
    const std::pair<std::u16string, const char*> from_utf16[] = {
        {u"\xD800x", "\xEF\xBF\xBDx"},
        {u"x\xDC00", "x\xEF\xBF\xBD"},
        {u"\xD83D", "\xEF\xBF\xBD"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [utf16, utf8] : from_utf16)
    {
        mm_string s;
        s.assign_wstring(utf16);
        EXPECT_EQ(bytes_of(s), utf8);
    }
}

using comma_locale = test_comma_locale;

TEST_F(comma_locale, numbers_keep_the_decimal_point)
{
    // Under this locale a plain printf would write "1,50", and a plain strtod would stop at the
    // point in "1.5".
    EXPECT_EQ(bytes_of(mm_string::construct_format_float(1.5f, "%.2f")), "1.50");
    EXPECT_EQ(mm_string("1.5").to_float(), 1.5f);
    EXPECT_EQ(mm_string("ff").to_int(16), 255);

    char buffer[8];
    // The return value is the text length without the terminator, as with snprintf: "0.250" is 5
    // bytes.
    EXPECT_EQ(mm_c_snprintf(buffer, sizeof buffer, "%.3f", 0.25), 5);
    EXPECT_STREQ(buffer, "0.250");
    char* end = nullptr;
    const char* text = "2.25;";
    EXPECT_EQ(mm_c_strtod(text, &end), 2.25);
    // The end pointer rests on the first byte not used, the ';' after four characters.
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(mm_c_strtoll("-12x", nullptr, 10), -12);
    EXPECT_EQ(mm_c_strtoull("ff", nullptr, 16), 255u);

    // The thread's own locale is back in force after each call.
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
}
