#include "game/vehicle/body/hull/c_vehicle_hull_model.h"

#include "support/character_tick_scene.h"
#include "support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{
// A closed hull box of 10 cells a side with its hollow core, away from the world's anchor box;
// its core is one compartment whose water stands at bottom + fill × (top − bottom).
void compartment128_build(hull_fixture& f, float bottom, float top, float fill)
{
    f.add_box({40, 0, 16}, {49, 9, 25}, {{{41, 1, 17}, {48, 8, 24}}});
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    c_vehicle_compartment& c = *f.body.hull.get_compartment(0);
    c.bottom = bottom;
    c.top = top;
    c.fill = fill;
}

// The middle of the core, where the character's view is put.
constexpr mm_vec3_f64 compartment128_core = {11.125, 1.125, 5.125};

// A character whose view is at the core's middle, ticked once with the listed bodies.
void compartment128_tick(character_tick_scene& s, std::initializer_list<c_scene_vehicle_body*> bodies)
{
    const mm_vec3_f64 view = s.character.get_view_position(false, true);
    const mm_vec3_f64 at = s.position();
    s.character.set_position(&s.scene, at.x + compartment128_core.x - view.x, at.y + compartment128_core.y - view.y,
                             at.z + compartment128_core.z - view.z);
    s.scene.apply_queued_events();
    for (c_scene_vehicle_body* body : bodies)
        s.vehicle_bodies.push_back(body);
    s.tick();
}
} // namespace

// Inside a flooded compartment the character's water is the compartment's, not the sea's;
// with two bodies holding the view the first listed gives it.
TEST(character_compartment, the_view_inside_a_flooded_compartment_takes_its_water)
{
    hull_fixture low, high;
    compartment128_build(low, 1.0f, 3.0f, 0.5f);
    compartment128_build(high, 0.0f, 4.0f, 0.75f);
    float low_level = 0.0f, high_level = 0.0f;
    int32_t index = -1;
    ASSERT_NE(low.body.get_compartment_at_position(compartment128_core, index, low_level), nullptr);
    ASSERT_NE(high.body.get_compartment_at_position(compartment128_core, index, high_level), nullptr);
    ASSERT_NE(low_level, high_level);

    struct compartment128_case
    {
        std::initializer_list<c_scene_vehicle_body*> bodies;
        bool inside;
        float level;
    };
    const compartment128_case cases[] = {
        {{&low.body}, true, low_level},
        {{&low.body, &high.body}, true, low_level},
        {{&high.body, &low.body}, true, high_level},
        {{}, false, 0.0f},
    };
    for (const compartment128_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bodies " << c.bodies.size() << " level " << c.level);
        character_tick_scene s(compartment128_core.x, 0.0, compartment128_core.z);
        c_scene_ocean sea;
        s.ocean = &sea;
        compartment128_tick(s, c.bodies);
        EXPECT_EQ(s.character.in_compartment, c.inside);
        EXPECT_EQ(s.character.water_surface_height, c.level);
        if (c.inside)
        {
            EXPECT_EQ(s.character.compartment_water_height, c.level);
            EXPECT_EQ(s.character.compartment_index, 0u);
        }
    }
}
