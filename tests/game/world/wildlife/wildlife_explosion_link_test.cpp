/*
 * Checks how an explosion's link to the wildlife looks up fish by contact record and hands on
 * disturbances. One fish owned by the manager must be found with its uid and transform; the
 * disturbance must then wait in that same manager's pending list.
 */
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/wildlife/c_wildlife_manager.h"
#include "game/world/wildlife/wildlife_explosion_link.h"
#include "game/world/wildlife/wildlife_fish.h"

#include <gtest/gtest.h>

namespace
{
TEST(wildlife_explosion_link, finds_only_listed_fish_and_passes_scares_on)
{
    c_wildlife_manager wildlife;
    auto* listed = new wildlife_fish;
    listed->uid = 7;
    listed->transform.m[13] = -4.0;
    wildlife.fish.push_back_owned(listed);
    c_wildlife_explosion_link link(wildlife);

    explosion_fish found;
    ASSERT_TRUE(link.find_fish(listed->contact_record, found));
    EXPECT_EQ(found.uid, 7u);
    EXPECT_EQ(found.transform.m[13], -4.0);

    // A despawned fish's record, and a record of another kind naming a listed fish.
    wildlife_fish gone;
    EXPECT_FALSE(link.find_fish(gone.contact_record, found));
    // The copy differs from the record found above in its kind alone, so the kind must decide the
    // failure.
    physics_user_record other = listed->contact_record;
    other.kind = 3;
    EXPECT_FALSE(link.find_fish(other, found));

    link.add_disturbance({1.0, 2.0, 3.0}, 40.0f);
    ASSERT_EQ(wildlife.pending_disturbances.size(), 1u);
    EXPECT_EQ(wildlife.pending_disturbances.get(0).centre.z, 3.0);
    EXPECT_EQ(wildlife.pending_disturbances.get(0).radius, 40.0f);
}
} // namespace
