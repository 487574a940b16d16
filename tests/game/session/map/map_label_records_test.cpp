#include "game/session/map/c_map_render_data.h"

#include <gtest/gtest.h>

#include <memory>

// The map picture owns its labels: a copy of its lists holds records of its own with the same
// content, and each copy frees only its own (the sanitizer sees a double free or a leak).
TEST(map_label_records, copied_label_lists_own_equal_records_of_their_own)
{
    auto picture = std::make_unique<c_map_render_data>();
    auto* marker = new map_label_marker;
    marker->transform.m[12] = 40.0f;
    marker->values[5] = 7;
    picture->labels.markers.push_back(marker);
    auto* label = new map_label_text;
    label->text = mm_string("Harbour");
    label->transform.m[14] = -3.0f;
    label->layout.scale = 0.01f;
    label->layout.anchor = 4;
    label->layout.styles[1].colour = mm_color8{0, 255, 0, 255};
    label->values[4] = 12;
    picture->labels.label_texts.push_back(label);

    map_label_lists copy = picture->labels;
    picture.reset();

    ASSERT_EQ(copy.markers.size(), 1u);
    ASSERT_EQ(copy.label_texts.size(), 1u);
    EXPECT_EQ(copy.markers.get(0)->transform.m[12], 40.0f);
    EXPECT_EQ(copy.markers.get(0)->values[5], 7u);
    const map_label_text& copied = *copy.label_texts.get(0);
    EXPECT_STREQ(copied.text.c_str(), "Harbour");
    EXPECT_EQ(copied.transform.m[14], -3.0f);
    EXPECT_EQ(copied.layout.scale, 0.01f);
    EXPECT_EQ(copied.layout.anchor, 4u);
    EXPECT_EQ(copied.layout.styles[1].colour.g, 255);
    EXPECT_EQ(copied.values[4], 12u);
    // The laid-out geometry is the drawing's own and is never shared.
    EXPECT_EQ(copied.layout.geometry, nullptr);

    // Fresh records start at identity and zero.
    map_label_text fresh;
    EXPECT_EQ(fresh.transform.m[0], 1.0f);
    EXPECT_EQ(fresh.transform.m[15], 1.0f);
    EXPECT_TRUE(fresh.text.empty());
    for (uint32_t value : fresh.values)
        EXPECT_EQ(value, 0u);

    // Assigning over a picture with labels replaces them.
    c_map_render_data other;
    other.labels.markers.push_back(new map_label_marker);
    other.labels.markers.push_back(new map_label_marker);
    other.labels = copy;
    EXPECT_EQ(other.labels.markers.size(), 1u);
}
