/*
 * Builds random looks for characters in two steps and applies seasonal costumes over a look.
 * generate_outfit picks the worn rows from lists chosen by gender and outfit kind;
 * generate_colours then reads those hat, mask and clothing rows to colour them, so it has to run
 * second, and is_male must be set before either. Both take their randomness from mm_rand, so
 * adding, removing or reordering a draw changes what a seed produces. apply_seasonal_variant draws
 * nothing and works from the number it is given. None of the three sets is_changed or
 * is_generated.
 */
#include "game/data/character_appearance.h"

#include "engine/foundation/math/mm_random.h"
#include "game/data/character_colors.h"

#include <initializer_list>
#include <vector>

namespace
{

using generate_rows = std::vector<int32_t>;
using generate_colour_list = std::vector<mm_color8>;

// The values index the rows of the three tables below, so a new kind needs a row in each at the
// same position. The order matters as well: generate_colours tests ranges such as outfit_office to
// outfit_medical and lists some kinds by number.
enum generate_outfit_kind : int32_t
{
    outfit_none,
    outfit_worker,
    outfit_fishing,
    outfit_waiter,
    outfit_swimsuit,
    outfit_military,
    outfit_office,
    outfit_police,
    outfit_science,
    outfit_medical,
    outfit_wetsuit,
    outfit_civilian,
    outfit_kind_count,
};

// What an outfit kind adds to a gender's base lists.
struct generate_additions
{
    // An initializer_list only refers to its numbers. They stay alive here because the tables are
    // namespace-scope objects initialised in place.
    std::initializer_list<int32_t> hat;
    std::initializer_list<int32_t> glasses;
    std::initializer_list<int32_t> mask;
    std::initializer_list<int32_t> clothing;
};

// One row per kind, in enumeration order. An empty list leaves only the base rows that
// generate_outfit supplies, so a male waiter gets hat 0 every time.
const generate_additions generate_male_additions[outfit_kind_count] = {
    {{2, 3, 4, 5, 6, 8, 9}, {2, 5}, {}, {}},
    {{1, 6, 11}, {2}, {}, {2, 4}},
    {{1, 5}, {2}, {}, {3, 2, 4}},
    {{}, {}, {}, {}},
    {{}, {3, 2}, {}, {4}},
    {{3, 1}, {2}, {}, {}},
    {{6, 11}, {}, {}, {3}},
    {{8}, {}, {}, {7}},
    {{}, {}, {1}, {3, 5}},
    {{}, {}, {}, {1, 3}},
    {{}, {3, 4}, {}, {}},
    {{1, 10}, {2, 5, 4}, {}, {6, 89, 90, 91, 92, 93, 94, 95, 96}},
};

// The same layout for women, with row numbers of their own: the worker's clothing is 10 and 12
// here, 2 and 4 in the male table.
const generate_additions generate_female_additions[outfit_kind_count] = {
    {{15, 16, 17, 18, 19, 21, 22}, {6}, {}, {}},
    {{14, 24, 19}, {6}, {}, {10, 12}},
    {{14, 18}, {6}, {}, {10, 12}},
    {{}, {}, {}, {}},
    {{}, {8, 6}, {}, {12}},
    {{16, 14}, {6}, {}, {}},
    {{19, 24}, {}, {}, {}},
    {{21}, {}, {}, {15}},
    {{}, {}, {3}, {11, 13}},
    {{}, {}, {}, {9}},
    {{}, {8, 9}, {}, {}},
    {{14, 23}, {6, 7, 9}, {}, {14, 57, 58, 59, 60, 61, 62, 63, 64}},
};

// The named colours each outfit kind picks garments from.
const std::initializer_list<int32_t> generate_colour_names[outfit_kind_count] = {
    {0, 2, 3, 4, 9},
    {4, 3, 1, 9},
    {0, 9, 4, 12, 3},
    {9, 4},
    {0, 2, 3, 4, 9},
    {6, 8, 7, 4, 5},
    {9, 4, 3, 10},
    {9, 4, 3, 10},
    {9, 4, 3, 10},
    {9, 4, 3, 10},
    {4, 2, 3, 15, 13, 14, 0},
    {0, 2, 3, 15, 4, 9, 10, 11, 12},
};

int32_t generate_draw()
{
    return mm_rand();
}

// Uses the low 15 bits of one draw, scaled to 0 to 1 with both ends included. For p = 0.1 the
// values 0 to 3276 pass, 3277 of 32768. A p of 1 would still fail on 32767.
bool generate_chance(double p)
{
    return (generate_draw() & 32767) / 32767.0 < p;
}

// The list must not be empty, since the size is the divisor. One draw is spent even on a list of
// one entry, and an entry that appears twice is twice as likely.
template <typename list>
typename list::value_type generate_pick(const list& values)
{
    return values[size_t(generate_draw()) % values.size()];
}

// Base rows come first, then the additions. For a male worker's hats, {0} and {1, 6, 11} give {0,
// 1, 6, 11}, so about three in four wear one.
generate_rows generate_with(std::initializer_list<int32_t> base, std::initializer_list<int32_t> added)
{
    generate_rows rows(base);
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}

bool generate_same(const mm_color8& a, const mm_color8& b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

bool generate_is_any(const mm_color8& colour, std::initializer_list<mm_color8> candidates)
{
    for (const mm_color8& candidate : candidates)
        if (generate_same(colour, candidate))
            return true;
    return false;
}

bool generate_row_is(int32_t row, std::initializer_list<int32_t> rows)
{
    for (int32_t candidate : rows)
        if (row == candidate)
            return true;
    return false;
}

// Replaces `colour` when it is `from`.
void generate_swap(mm_color8& colour, const mm_color8& from, const mm_color8& to)
{
    if (generate_same(colour, from))
        colour = to;
}

} // namespace

// Builds every candidate list first, then picks in a fixed order. An unknown kind still gets a
// look from the base lists.
void character_appearance::generate_outfit(int32_t outfit_kind)
{
    const bool known = outfit_kind >= 0 && outfit_kind < outfit_kind_count;
    // Stands in for a table row when the kind is unknown, so the tables are never indexed out of
    // range. It must live as long as add, which refers to it.
    const generate_additions none{};
    const generate_additions& add =
        !known ? none : (is_male ? generate_male_additions : generate_female_additions)[outfit_kind];
    const generate_rows hats = generate_with({0}, add.hat);
    const generate_rows hairs = is_male ? generate_with({0, 1, 2, 3, 4, 5, 6}, {})
                                        : generate_with({7, 8, 9, 10, 11, 12, 13}, {});
    const generate_rows eyebrows = is_male ? generate_with({1, 2, 3, 4}, {}) : generate_with({0}, {});
    const generate_rows facial = is_male ? generate_with({0, 1, 2, 3, 4, 5}, {}) : generate_with({0}, {});
    const generate_rows glasses = is_male ? generate_with({0, 1}, add.glasses) : generate_with({0, 10}, add.glasses);
    const generate_rows masks = generate_with({0}, add.mask);
    const generate_rows clothing = generate_with({0}, add.clothing);

    hair_mesh = generate_pick(hairs);
    hat_mesh = generate_pick(hats);
    upper_mesh = generate_pick(eyebrows);
    clothing_mesh = generate_pick(clothing);
    glasses_mesh = generate_pick(glasses);
    mask_mesh = generate_pick(masks);
    if (!is_male)
    {
        // The female list holds only 0, so both fields become 0, yet each pick still spends a
        // draw.
        mid_mesh = generate_pick(facial);
        lower_mesh = generate_pick(facial);
    }
    else
    {
        // One draw decides both fields: 3 to 8 picks mid_mesh and 5 to 9 picks lower_mesh, so 5 to
        // 8 picks both. A pick can itself be 0, which leaves fewer characters with either than
        // these ranges suggest.
        const int32_t k = generate_draw() % 10;
        mid_mesh = k >= 3 && k <= 8 ? generate_pick(facial) : 0;
        lower_mesh = k >= 5 ? generate_pick(facial) : 0;
    }
    if (mid_mesh < 0 || mid_mesh > 5)
        lower_mesh = 0;
    // The hazmat suits cover the head.
    if (clothing_mesh == 13 || clothing_mesh == 5)
    {
        // Cleared after the picks instead of skipping them, so a suit does not change how many
        // draws are made.
        lower_mesh = 0;
        hat_mesh = 0;
        hair_mesh = 0;
    }
}

// Works in stages: draw garment flags, let the kind overrule them, pick colours from the flags,
// adjust them for the kind, then colour the hair and worn pieces. The colours stay in locals until
// the end because later stages compare and copy them.
void character_appearance::generate_colours(int32_t kind)
{
    // The kind is a saved and replicated value; without a colour list there is nothing to
    // pick from.
    if (kind < 0 || kind >= outfit_kind_count)
        return;
    const character_colors& colours = character_colors_get();
    // The kind lists and the code below index this table directly with numbers up to 15, so it
    // needs at least sixteen entries in a stable order.
    const mm_color8* n = colours.fixed_colors;
    generate_colour_list list;
    for (int32_t name : generate_colour_names[kind])
        list.push_back(n[name]);
    generate_colour_list skins;
    for (const mm_color8& skin : colours.skin_colors)
        skins.push_back(skin);

    // Garment flags.
    bool covered_chest = !generate_chance(0.1);
    // A bare chest forces bare lower legs without a draw. The number of draws therefore depends on
    // earlier results, but the same seed still follows the same path.
    bool bare_lower_legs = covered_chest ? generate_chance(0.1) : true;
    bool bare_arms = generate_chance(0.1);
    bool short_sleeves = bare_arms ? true : generate_chance(0.35);
    bool belt = covered_chest ? true : generate_chance(0.1);
    bool shoes = true;
    bool separate_lower_legs = false;
    if (!bare_lower_legs)
        separate_lower_legs = generate_chance(0.1);
    else
    {
        shoes = generate_chance(0.1);
        separate_lower_legs = shoes ? generate_chance(0.1) : false;
    }

    // What the kind's clothes force.
    if (generate_row_is(kind, {1, 2, 3, 5, 6, 7, 8, 9}))
    {
        // Overrules the flags already drawn. short_sleeves keeps its drawn value for every kind
        // here except the worker, and the worker also keeps separate_lower_legs.
        covered_chest = true;
        bare_lower_legs = false;
        bare_arms = false;
        if (kind == outfit_worker)
            short_sleeves = false;
        if (kind == outfit_fishing)
            separate_lower_legs = generate_chance(0.7);
        else if (kind != outfit_worker)
            separate_lower_legs = false;
        shoes = true;
        // True for the worker, fishing and waiter kinds. The others start with a skin-coloured
        // belt, which their fixes below replace with the chest colour.
        belt = kind <= outfit_waiter;
    }
    else if (kind == outfit_civilian)
    {
        covered_chest = true;
        if (is_male)
            belt = true;
        separate_lower_legs = false;
    }
    else if (kind == outfit_swimsuit)
    {
        covered_chest = false;
        bare_lower_legs = true;
        bare_arms = true;
        short_sleeves = true;
        belt = generate_chance(0.1);
    }
    else if (kind == outfit_wetsuit)
    {
        covered_chest = true;
        separate_lower_legs = false;
        shoes = false;
        belt = false;
        short_sleeves = false;
    }
    // Comes after the kind rules so that it also overrules the swimsuit's bare chest.
    if (!is_male)
        covered_chest = true;

    // Picks.
    const int32_t s = generate_draw() % int32_t(skins.size());
    // The index s is kept as well as the colour, because the hair step further down depends on it.
    const mm_color8 skin = skins[size_t(s)];
    mm_color8 chest = covered_chest ? generate_pick(list) : skin;
    mm_color8 arms = covered_chest && !bare_arms && !short_sleeves ? generate_pick(list) : skin;
    mm_color8 legs = generate_pick(list);
    // This kind does not wear n[0] on the legs. The loop relies on the list holding some other
    // colour.
    if (kind == outfit_none)
        while (generate_same(legs, n[0]))
            legs = generate_pick(list);
    mm_color8 shoulders = skin;
    if (covered_chest && !bare_arms)
    {
        // Long sleeves carry the chest colour over the shoulders. Short sleeves do so about six
        // times in ten and otherwise pick a colour, which may match the chest anyway.
        if (!short_sleeves)
            shoulders = chest;
        else
            shoulders = generate_chance(0.6) ? chest : generate_pick(list);
    }
    if (kind == outfit_worker)
    {
        arms = chest;
        if (generate_chance(0.35))
            shoulders = n[9];
    }
    mm_color8 belt_colour = skin;
    if (belt)
    {
        // c makes the belt match the chest. Otherwise u below 0.2 matches it to the legs and a
        // higher u picks from the list.
        const bool c = covered_chest ? generate_chance(0.35) : false;
        const double u = (generate_draw() & 32767) / 32767.0;
        if (!c)
            belt_colour = u >= 0.2 ? generate_pick(list) : legs;
        else
        {
            belt_colour = chest;
            // The result is dropped, but the draw moves the sequence on; without it every later
            // colour for the same seed would change.
            if (u < 0.2)
                generate_draw();
        }
    }
    mm_color8 lower_legs = skin;
    if (!bare_lower_legs)
        lower_legs = separate_lower_legs ? generate_pick(list) : legs;
    // Separately coloured lower legs and the feet share one colour. Failing that, shoes get their
    // own pick and bare feet the skin.
    mm_color8 feet = separate_lower_legs ? lower_legs : shoes ? generate_pick(list) : skin;

    // Kind fixes.
    if (kind == outfit_worker || kind == outfit_fishing)
    {
        if (kind == outfit_worker && !separate_lower_legs)
            feet = n[4];
        while (generate_same(chest, legs))
            chest = generate_pick(list);
        // The lower legs follow the replacement unless they have a colour of their own.
        if (generate_same(legs, n[9]))
        {
            legs = kind == outfit_worker ? n[3] : n[5];
            if (!separate_lower_legs)
                lower_legs = legs;
        }
        generate_swap(chest, n[0], n[9]);
        generate_swap(chest, n[12], n[11]);
        // The wader straps run over the belt.
        if (clothing_mesh == 2 || clothing_mesh == 10)
        {
            belt_colour = legs;
            // Replacing n[9] on the legs can make them match the chest again. A worker with legs
            // n[9] and chest n[3] has legs n[3] by now, so the chest moves to n[9].
            if (generate_same(chest, legs))
            {
                if (generate_is_any(chest, {n[9], n[0], n[12]}))
                    chest = n[4];
                else if (generate_is_any(chest, {n[4], n[3]}))
                    chest = n[9];
            }
        }
        else
            belt_colour = chest;
        generate_swap(shoulders, n[12], n[9]);
        generate_swap(shoulders, n[0], n[4]);
        // The kind is tested first, so a worker spends no draw here.
        if (kind == outfit_fishing && generate_draw() % 4 == 0)
            shoulders = chest;
        // Done after the shoulder changes because fishing sleeves copy the final shoulder colour,
        // while a worker's copy the chest.
        if (!short_sleeves)
            arms = kind == outfit_fishing ? shoulders : chest;
        generate_swap(feet, n[0], n[4]);
        if (generate_is_any(feet, {n[9], n[12], n[3]}))
            feet = n[11];
        // The feet may just have been recoloured, so the shared colour is copied back to the lower
        // legs.
        if (separate_lower_legs)
            lower_legs = feet;
    }
    else if (kind == outfit_waiter)
    {
        chest = shoulders = belt_colour = n[9];
        arms = short_sleeves ? skin : n[9];
        legs = lower_legs = feet = n[4];
    }
    else if (kind == outfit_military)
    {
        // The upper body becomes one colour and the legs are moved off it: chest n[8] turns into
        // n[6], and legs that were n[6] then become n[4].
        generate_swap(chest, n[4], n[7]);
        generate_swap(chest, n[8], n[6]);
        shoulders = arms = belt_colour = chest;
        if (generate_same(legs, chest))
            legs = n[4];
        generate_swap(legs, n[8], n[5]);
        lower_legs = legs;
        generate_swap(feet, n[7], n[4]);
    }
    else if (kind >= outfit_office && kind <= outfit_medical)
    {
        // Splits the four listed colours in two: the top ends as n[9] or n[10] and the legs as
        // n[4] or n[3]. Short sleeves leave the arms in the skin colour.
        generate_swap(chest, n[4], n[9]);
        generate_swap(chest, n[3], n[10]);
        if (!short_sleeves)
            arms = chest;
        belt_colour = shoulders = chest;
        generate_swap(legs, n[9], n[4]);
        generate_swap(legs, n[10], n[3]);
        lower_legs = legs;
        feet = n[4];
    }
    else if (kind == outfit_wetsuit)
        chest = shoulders = belt_colour = legs = lower_legs = n[4];
    else if (kind == outfit_civilian)
    {
        if (belt)
            belt_colour = chest;
        // When shoulders, chest and arms all differ, the shoulders join the chest, which leaves at
        // most two colours across the three.
        if (!generate_same(shoulders, chest) && !generate_same(chest, arms) && !generate_same(shoulders, arms))
            shoulders = chest;
        // The loop needs a listed colour other than n[12], n[0] and the chest; the nine civilian
        // entries provide the choice.
        while (generate_is_any(legs, {n[12], n[0], chest}))
            legs = generate_pick(list);
        if (!bare_lower_legs)
            lower_legs = legs;
    }

    // Hair, darker with darker skin.
    int32_t h = generate_draw() % int32_t(colours.hair_colors.size());
    // Remaps the drawn index instead of drawing again, so hair costs one draw for any skin. With s
    // = 7 a drawn 1 becomes 4 and a drawn 7 becomes 5. Both numbers are table positions, so
    // reordering the skin or hair colours changes these pairings.
    if (s == 1)
        h = h == 0 ? 3 : h == 1 ? 2 : h;
    else if (s == 3 || s == 4)
        h = h == 3 ? 2 : h;
    else if (s == 5 || s == 6)
        h = h == 2 ? 4 : h == 3 || h == 7 ? 5 : h;
    else if (s == 7)
        h = h <= 2 ? 4 : h == 3 || h == 7 ? 5 : h;
    color_mesh_hair = colours.hair_colors.get(uint32_t(h));

    // Worn pieces: the hard hats and gas masks have their own colours.
    if (hat_mesh == 6 || hat_mesh == 19)
    {
        const mm_color8 hard_hats[] = {n[9], n[0], n[12]};
        color_mesh_hat = hard_hats[generate_draw() % 3];
    }
    else
        color_mesh_hat = generate_pick(list);
    color_glasses = generate_pick(list);
    color_mesh_mask = mask_mesh == 1 || mask_mesh == 3 ? n[4] : generate_pick(list);

    // Clothing.
    if (clothing_mesh == 4 || clothing_mesh == 12)
    {
        // Tested before the kinds, so clothing 4 and 12 get these colours for a fishing character
        // too.
        const mm_color8 life_jackets[] = {n[13], n[14], n[12], n[15]};
        color_mesh_clothing = life_jackets[generate_draw() % 4];
    }
    else if (kind == outfit_fishing)
    {
        if (clothing_mesh == 3)
            color_mesh_clothing = generate_draw() % 2 == 0 ? n[0] : n[11];
        else
            color_mesh_clothing = belt_colour;
    }
    else if (clothing_mesh == 2 || clothing_mesh == 10)
        color_mesh_clothing = n[4];
    else if (kind == outfit_science || kind == outfit_medical)
    {
        if (clothing_mesh == 5 || clothing_mesh == 13)
        {
            const mm_color8 suits[] = {n[0], n[12], n[9]};
            const mm_color8 suit = suits[generate_draw() % 3];
            // The suit recolours the whole body down to the upper legs, replacing the colours
            // chosen earlier.
            color_mesh_clothing = chest = shoulders = arms = belt_colour = legs = suit;
            // The feet are n[4] from the fixes for these kinds, so the lower legs match them and
            // not the suit.
            lower_legs = feet;
        }
        else
            color_mesh_clothing = n[9];
    }
    else
        color_mesh_clothing = generate_pick(list);

    // The regions; the base colours and styles stay.
    color_skin = skin;
    // Calling update_region_colours after this would overwrite these regions with colours made
    // from the untouched base colours and styles.
    color_chest = chest;
    color_shoulders = shoulders;
    color_arms = arms;
    color_belt = belt_colour;
    color_legs_upper = legs;
    color_legs_lower = lower_legs;
    color_feet = feet;
}

// Remainders of one number choose the rows and colours, so equal numbers on equal looks give equal
// results. The first index of each row table is is_male: 0 female, 1 male.
void character_appearance::apply_seasonal_variant(int32_t variant, uint32_t number)
{
    const uint32_t k = number;
    const mm_color8* n = character_colors_get().fixed_colors;
    if (variant == 0)
    {
        const int32_t hats[2][4] = {{30, 28, 22, 17}, {29, 27, 9, 4}};
        const int32_t clothing[2][6] = {{0, 18, 18, 20, 20, 13}, {0, 17, 17, 19, 19, 5}};
        hat_mesh = hats[is_male][k % 4];
        // With the shark hats a costume is always worn.
        const bool shark = hat_mesh == 9 || hat_mesh == 22;
        // Index 0 means no costume, and 1 + k % 5 steps over it. For a male and number 6, 6 % 4
        // gives hat 9, so the costume is entry 2, row 17; without the shark rule 6 % 6 would have
        // given none.
        const int32_t worn = shark ? clothing[is_male][1 + k % 5] : clothing[is_male][k % 6];
        if (worn != 0)
            clothing_mesh = worn;
        // Tests the field and not worn, so clothing the character already had is recoloured too
        // when no costume was chosen.
        if (clothing_mesh == 5 || clothing_mesh == 13)
        {
            const mm_color8 suits[] = {{233, 255, 0, 255}, {178, 255, 0, 255}, {114, 255, 0, 255}, {246, 255, 0, 255}};
            color_mesh_clothing = suits[k % 4];
        }
        else if (clothing_mesh == 17 || clothing_mesh == 18)
        {
            const mm_color8 costumes[] = {n[2], n[15], n[11], n[14], n[12]};
            color_mesh_clothing = costumes[k % 5];
        }
        else if (clothing_mesh == 19 || clothing_mesh == 20)
        {
            const mm_color8 costumes[] = {
                n[9], {191, 0, 255, 255}, {255, 0, 144, 255}, {0, 216, 255, 255}, {55, 255, 0, 255}};
            color_mesh_clothing = costumes[k % 5];
        }
        if (hat_mesh == 4 || hat_mesh == 17)
        {
            const mm_color8 hat_colours[] = {{114, 105, 79, 255}, {76, 74, 35, 255}};
            color_mesh_hat = hat_colours[k % 2];
        }
        else if (shark)
        {
            const mm_color8 hat_colours[] = {{118, 117, 145, 255}, {83, 96, 107, 255}, {59, 65, 66, 255}};
            color_mesh_hat = hat_colours[k % 3];
        }
        else if (hat_mesh == 27 || hat_mesh == 28)
        {
            const mm_color8 hat_colours[] = {
                {103, 0, 193, 255}, {45, 45, 45, 255}, {33, 29, 140, 255}, {25, 25, 25, 255}};
            color_mesh_hat = hat_colours[k % 4];
        }
        else if (hat_mesh == 29 || hat_mesh == 30)
        {
            const mm_color8 hat_colours[] = {
                {252, 146, 47, 255}, {232, 156, 16, 255}, {255, 155, 0, 255}, {168, 76, 0, 255}, {168, 168, 0, 255}};
            color_mesh_hat = hat_colours[k % 5];
        }
    }
    else if (variant == 1)
    {
        // Repeated entries raise the odds: the second hat comes up for two remainders in ten, and
        // two in nine leave the clothing as it was.
        const int32_t hats[2][10] = {{32, 34, 34, 36, 38, 40, 42, 44, 46, 48},
                                     {31, 33, 33, 35, 37, 39, 41, 43, 45, 47}};
        const int32_t clothing[2][9] = {{0, 0, 22, 24, 26, 28, 30, 32, 34}, {0, 0, 21, 23, 25, 27, 29, 31, 33}};
        hat_mesh = hats[is_male][k % 10];
        const int32_t worn = clothing[is_male][k % 9];
        if (worn != 0)
            clothing_mesh = worn;
        // Shared by clothing and hat so that they match. Number 11 gives a male hat 33 and
        // clothing 21, and 11 % 5 colours both with entry 1. Rows not tested below keep their
        // current colour.
        const mm_color8 santa[] = {
            {255, 0, 0, 255}, {181, 0, 0, 255}, {0, 181, 36, 255}, {0, 247, 49, 255}, {135, 51, 51, 255}};
        if (clothing_mesh == 21 || clothing_mesh == 22)
            color_mesh_clothing = santa[k % 5];
        if (hat_mesh == 31 || hat_mesh == 32)
        {
            const mm_color8 antlers[] = {{232, 230, 199, 255}, {104, 88, 56, 255}, {96, 54, 17, 255},
                                         {61, 50, 41, 255},    {96, 40, 4, 255},   {206, 194, 167, 255}};
            color_mesh_hat = antlers[k % 6];
        }
        else if (hat_mesh == 33 || hat_mesh == 34)
            color_mesh_hat = santa[k % 5];
    }
}
