#include "game/vehicle/framework/surface_color_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace
{

constexpr mm_color8 list_red{255, 0, 0, 255};
constexpr mm_color8 list_blue{0, 0, 255, 255};
constexpr mm_color8 list_green{0, 255, 0, 255};

std::vector<uint32_t> colors_of(const surface_color_list& list)
{
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < list.size(); ++i)
        words.push_back(math_color8_to_u32(list.get(i)));
    return words;
}

uint32_t word(mm_color8 color)
{
    return math_color8_to_u32(color);
}

// Overwrites the list with `given`, checking that each colour is asked for once, in order.
void overwrite_with(surface_color_list& list, std::initializer_list<mm_color8> given)
{
    const mm_color8* next = given.begin();
    list.overwrite(uint32_t(given.size()), [&next, &given]() {
        EXPECT_NE(next, given.end());
        return *next++;
    });
    EXPECT_EQ(next, given.end());
}

} // namespace

// A list with one colour everywhere and a list with a block of its own must give the same
// colours through every change; each case starts from both forms.
TEST(surface_color_list, changes_read_the_same_from_one_colour_and_from_own_colours)
{
    struct change_case
    {
        const char* name;
        void (*change)(surface_color_list&);
        std::vector<uint32_t> expected;
        // The list ends with no block of its own, whichever form it started in.
        bool one_color = false;
    };
    const change_case cases[] = {
        {"set one surface", [](surface_color_list& l) { l.set(1, list_blue); },
         {word(list_red), word(list_blue), word(list_red)}},
        {"set to the same colour", [](surface_color_list& l) { l.set(2, list_red); },
         {word(list_red), word(list_red), word(list_red)}},
        {"grow", [](surface_color_list& l) { l.resize(5, list_green); },
         {word(list_red), word(list_red), word(list_red), word(list_green), word(list_green)}},
        {"grow in the same colour", [](surface_color_list& l) { l.resize(4, list_red); },
         {word(list_red), word(list_red), word(list_red), word(list_red)}},
        {"shrink", [](surface_color_list& l) { l.resize(2, list_green); }, {word(list_red), word(list_red)}},
        {"same size keeps the colours", [](surface_color_list& l) { l.resize(3, list_green); },
         {word(list_red), word(list_red), word(list_red)}},
        {"resize to nothing", [](surface_color_list& l) { l.resize(0, list_green); }, {}, true},
        {"fill", [](surface_color_list& l) { l.fill(2, list_blue); }, {word(list_blue), word(list_blue)}, true},
        {"overwrite in one colour",
         [](surface_color_list& l) { overwrite_with(l, {list_blue, list_blue, list_blue, list_blue}); },
         {word(list_blue), word(list_blue), word(list_blue), word(list_blue)}, true},
        {"overwrite, the last colour its own",
         [](surface_color_list& l) { overwrite_with(l, {list_blue, list_blue, list_green}); },
         {word(list_blue), word(list_blue), word(list_green)}},
        {"overwrite with nothing", [](surface_color_list& l) { overwrite_with(l, {}); }, {}, true},
        {"assign", [](surface_color_list& l) {
             const mm_color8 source[] = {list_green, list_blue};
             l.assign(source, 2);
         },
         {word(list_green), word(list_blue)}},
    };
    for (const change_case& c : cases)
    {
        for (bool own_block : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (own_block ? ", own colours" : ", one colour"));
            surface_color_list list;
            if (own_block)
            {
                const mm_color8 reds[] = {list_red, list_red, list_red};
                list.assign(reds, 3);
            }
            else
                list.fill(3, list_red);
            c.change(list);
            EXPECT_EQ(colors_of(list), c.expected);
            if (c.one_color)
            {
                EXPECT_TRUE(list.one_color());
            }
        }
    }
}

// Setting one surface of a list in one colour leaves the others, and growing afterwards
// keeps what was set; moving hands the colours over and empties the source.
TEST(surface_color_list, keeps_set_colours_through_growth_and_moves)
{
    surface_color_list list;
    list.fill(2, list_red);
    list.set(0, list_blue);
    list.resize(3, list_green);
    const std::vector<uint32_t> expected{word(list_blue), word(list_red), word(list_green)};
    EXPECT_EQ(colors_of(list), expected);

    surface_color_list moved(std::move(list));
    EXPECT_EQ(colors_of(moved), expected);
    EXPECT_EQ(list.size(), 0u);

    surface_color_list other;
    other.fill(4, list_red);
    other = std::move(moved);
    EXPECT_EQ(colors_of(other), expected);
    EXPECT_EQ(moved.size(), 0u);
}
