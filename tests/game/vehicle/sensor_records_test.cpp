/*
 * Checks the values that a freshly appended record holds, read through the pointer emplace_back
 * returns and before anything writes to it. The checked radar fields start null or zero, and so do
 * the sonar ones apart from the depth allowance.
 */
#include "engine/templates/mm_queue.h"
#include "game/vehicle/components/radar_target.h"
#include "game/vehicle/components/sonar_contact.h"

#include <gtest/gtest.h>

namespace
{

TEST(sensor_records, appended_radar_targets_are_zero_and_sonar_contacts_allow_half_a_metre)
{
    mm_queue<radar_target> targets;
    const radar_target* t = targets.emplace_back();
    EXPECT_EQ(t->owner, nullptr);
    EXPECT_EQ(t->position.x + t->position.y + t->position.z, 0.0);
    const float radar_words[] = {t->direction.x, t->direction.y, t->direction.z, t->strength,
                                 t->distance,    t->azimuth,     t->elevation,   t->age};
    for (float w : radar_words)
        EXPECT_EQ(w, 0.0f);

    mm_queue<sonar_contact> contacts;
    const sonar_contact* c = contacts.emplace_back();
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_EQ(c->position.x + c->position.y + c->position.z, 0.0);
    const float sonar_words[] = {c->direction.x, c->direction.y, c->direction.z, c->distance,
                                 c->azimuth,     c->elevation,   c->strength};
    for (float w : sonar_words)
        EXPECT_EQ(w, 0.0f);
    // The one checked field with a non-zero start, so filling a new contact with zero bytes would
    // not be enough.
    EXPECT_EQ(c->depth_allowance, 0.5f);
}

} // namespace
