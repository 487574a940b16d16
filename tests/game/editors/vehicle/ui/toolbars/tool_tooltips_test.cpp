/*
 * Builds the editor's tooltips and its drag label on a headless test screen and checks their
 * layout, texts, colours and fades through their public fields. A widget is added to the screen
 * first and then either read directly, refilled through its setters, or advanced with step() where
 * its state changes over time. Rows hang from a tooltip's top edge, so their y is negative and a
 * height is worked out as the distance down to the last row plus a margin. The localisation table
 * and the colour palettes are reached through free functions, so their contents are shared beyond
 * a single widget.
 */
#include "engine/render/mm_camera.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

constexpr mm_color8 tooltip_red{220, 0, 0, 255};
constexpr mm_color8 tooltip_light{230, 230, 230, 255};

// Compares alpha along with the three colour channels, so two colours that differ only in opacity
// count as different.
bool tooltip_same_color(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Adds the sprites and the built-in texts to the plain widget root, because the tooltips under
// test look up both while they are built or refilled.
class tool_tooltips_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: files and ui, used by the two calls below it, belong to
        // that class.
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        localisation_register_builtin_texts(files);
    }
    // Advances the screen one step at a time, so that widgets counting their own steps, such as
    // the logic legend, see exactly count of them.
    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            step();
    }
};

// The title, divider and description stack from the top with the fixed margins, the height
// follows them, and a "<1>" in the description switches to red until "<0>".
TEST_F(tool_tooltips_test, the_basic_tooltip_stacks_its_rows_and_marks_in_red)
{
    auto* tooltip = screen->add_child(
        ui.ctx, new c_ui_vehicle_editor_basic_tool_tooltip(mm_string("SPAWN"),
                                                            mm_string("Plain <1>warned<0> plain again"), 0.56f));
    // The margin of 0.0425 is taken off both sides: 0.56 - 2 * 0.0425 = 0.475 is left for the
    // rows.
    const float w = 0.56f - 0.085f;
    EXPECT_FLOAT_EQ(tooltip->layout_x, 0.0425f);
    EXPECT_FLOAT_EQ(tooltip->layout_width, w);
    EXPECT_FLOAT_EQ(tooltip->title_text->y, -0.0425f);
    EXPECT_GT(tooltip->title_text->height, 0.0f) << "fitted to the laid-out title";
    EXPECT_LT(tooltip->title_text->height, 0.14f);
    EXPECT_NEAR(tooltip->divider->y, -0.0425f - tooltip->title_text->height - 0.025f, 1e-6f);
    EXPECT_NEAR(tooltip->description_text->y, tooltip->divider->y - 0.025f, 1e-6f);
    // The description's y is negative, so negating it gives the distance from the top. With a
    // title 0.05 high the divider lies at -0.1175 and the description at -0.1425; a description
    // 0.1 high then makes the tooltip 0.1425 + 0.1 + 0.0425 = 0.285 high.
    EXPECT_NEAR(tooltip->height, -tooltip->description_text->y + tooltip->description_text->height + 0.0425f, 1e-6f);
    EXPECT_NEAR(tooltip->layout_y, -tooltip->height, 1e-6f);

    // The text is shaped again here because the marks only show in the style of each shaped glyph;
    // the letters are then sorted by colour into two strings.
    mm_font_text_layout shaped;
    tooltip->description_text->layout.shape(tooltip->description_text->text, shaped);
    std::string plain;
    std::string red;
    for (const mm_font_text_glyph& g : shaped.entries)
    {
        ASSERT_NE(g.style, nullptr);
        EXPECT_FALSE(g.style->italic);
        // Spaces are left out of both strings, which is why the words on either side of the red
        // one run together in the expected text.
        if (g.code_point == ' ')
            continue;
        (tooltip_same_color(g.style->colour, tooltip_red) ? red : plain) += char(g.code_point);
        if (!tooltip_same_color(g.style->colour, tooltip_red))
        {
            EXPECT_TRUE(tooltip_same_color(g.style->colour, tooltip_light));
        }
    }
    EXPECT_EQ(red, "warned");
    EXPECT_EQ(plain, "Plainplainagain");

    // The rows hang from the tooltip's top-left corner.
    const mm_vec2 top_left{corner(*tooltip).x, corner(*tooltip).y + tooltip->height};
    for (const mm_ui_element* row : {static_cast<const mm_ui_element*>(tooltip->title_text),
                                     static_cast<const mm_ui_element*>(tooltip->divider),
                                     static_cast<const mm_ui_element*>(tooltip->description_text)})
    {
        EXPECT_NEAR(corner(*row).x - top_left.x, 0.0425f, 1e-5f);
        // corner() gives the lower edge, so the row's height is added to reach its top edge; the
        // difference to the tooltip's top must equal the row's own negative y.
        EXPECT_NEAR(corner(*row).y + row->height - top_left.y, row->y, 1e-5f);
    }
    // One call on the tooltip has to reach its rows, otherwise parts of a fading bubble would stay
    // opaque.
    tooltip->set_alpha(ui.ctx, 100);
    EXPECT_EQ(tooltip->title_text->alpha, 100);
    EXPECT_EQ(tooltip->divider->alpha, 100);
    EXPECT_EQ(tooltip->description_text->alpha, 100);
}

// The legend holds each kind for 121 steps, skips power and fluid, and comes back to on/off
// after rope; the dots and labels follow the kind in the palette's light text colour.
TEST_F(tool_tooltips_test, the_logic_legend_cycles_the_drawn_kinds)
{
    auto* tooltip = screen->add_child(
        ui.ctx, new c_ui_vehicle_editor_logic_tool_tooltip(mm_string("LOGIC"), mm_string("Hook up."), 0.7f));
    EXPECT_EQ(tooltip->logic_kind, 0u);
    EXPECT_STREQ(tooltip->output_label->text.c_str(), "LOGIC OUTPUT");
    EXPECT_EQ(tooltip->input_dot->style, uint32_t(c_ui_element_circle::style_ring));
    EXPECT_EQ(tooltip->output_dot->style, uint32_t(c_ui_element_circle::style_disc));
    // The caption is the lowest row here, so its bottom edge plus the 0.0425 margin settles the
    // height. A row added below it would have to take its place in this sum.
    EXPECT_NEAR(tooltip->height, -(tooltip->caption_text->y - tooltip->caption_text->height - 0.0425f), 1e-6f);
    // Dots in the left margin, their labels beside them, one row apart.
    EXPECT_NEAR(tooltip->output_dot->x, tooltip->layout_x + 0.015f, 1e-6f);
    EXPECT_NEAR(tooltip->output_label->x, tooltip->layout_x + 0.09f, 1e-6f);
    EXPECT_NEAR(tooltip->input_label->x, tooltip->layout_x + 0.09f, 1e-6f);
    // y grows upwards: the output label's larger y puts the output row 0.075 above the input row.
    EXPECT_NEAR(tooltip->output_label->y - tooltip->input_label->y, 0.075f, 1e-6f);
    EXPECT_NEAR(tooltip->output_dot->y - tooltip->output_label->y, -0.015f, 1e-6f);

    // The kind changes on the 121st step, so 120 steps are the longest run that may still show the
    // first kind.
    steps(120);
    EXPECT_EQ(tooltip->logic_kind, 0u) << "120 steps stay on the first kind";
    // Kinds 2 and 3 are missing on purpose, and 8 is followed by 0. The loop takes one step to
    // cross into the next kind and 120 more to show that it is held, which again makes 121 steps a
    // kind.
    const uint32_t expected[] = {1, 4, 5, 6, 7, 8, 0, 1};
    const mm_color8 light = math_color8_from_u32(color_palettes_light_text_color());
    for (uint32_t kind : expected)
    {
        SCOPED_TRACE(kind);
        steps(1);
        EXPECT_EQ(tooltip->logic_kind, kind);
        const mm_color8 color = math_color8_from_u32(logic_kind_get_color(int32_t(kind)));
        EXPECT_TRUE(tooltip_same_color(tooltip->output_dot->color, color));
        EXPECT_TRUE(tooltip_same_color(tooltip->input_dot->color, color));
        EXPECT_TRUE(tooltip_same_color(tooltip->output_label->color, light));
        const std::string name = logic_kind_get_name(int32_t(kind)).to_upper().c_str();
        EXPECT_EQ(std::string(tooltip->output_label->text.c_str()), name + " OUTPUT");
        EXPECT_EQ(std::string(tooltip->input_label->text.c_str()), name + " INPUT");
        steps(120);
        EXPECT_EQ(tooltip->logic_kind, kind);
    }
    // Setting the kind and its counter by hand puts the legend on the last step of rope, so the
    // single step below must wrap to 0 and rewrite both labels.
    tooltip->logic_kind = 8;
    tooltip->step_counter = 120;
    steps(1);
    EXPECT_STREQ(tooltip->output_label->text.c_str(), "ON/OFF OUTPUT");
    EXPECT_STREQ(tooltip->input_label->text.c_str(), "ON/OFF INPUT");

    tooltip->set_alpha(ui.ctx, 90);
    EXPECT_EQ(tooltip->description_text->alpha, 90);
    EXPECT_EQ(tooltip->output_dot->alpha, 90);
    EXPECT_EQ(tooltip->input_dot->alpha, 90);
    EXPECT_EQ(tooltip->output_label->alpha, 90);
    EXPECT_EQ(tooltip->input_label->alpha, 90);
    EXPECT_EQ(tooltip->caption_text->alpha, 90);
}

// The constructor takes no width, unlike the other two tool tooltips, so 0.7 comes from the class
// itself. The status line is an extra row, 0.025 below the description, and it has to be counted
// in the height and in the fade like the rest.
TEST_F(tool_tooltips_test, the_symmetry_tooltip_is_0_7_wide_with_a_centred_status_line_below)
{
    auto* tooltip = screen->add_child(
        ui.ctx, new c_ui_vehicle_editor_symmetry_tool_tooltip(mm_string("SYMMETRY"), mm_string("Mirror.")));
    EXPECT_FLOAT_EQ(tooltip->width, 0.7f);
    EXPECT_STREQ(tooltip->status_text->text.c_str(), "DISABLED");
    EXPECT_EQ(tooltip->status_text->text_anchor, 1u);
    EXPECT_NEAR(tooltip->status_text->y,
                tooltip->description_text->y - tooltip->description_text->height - 0.025f, 1e-6f);
    // The height is measured down to the status line and not to the description; without that the
    // last line would hang out of the bubble.
    EXPECT_NEAR(tooltip->height, -(tooltip->status_text->y - tooltip->status_text->height - 0.0425f), 1e-6f);
    tooltip->set_alpha(ui.ctx, 70);
    EXPECT_EQ(tooltip->title_text->alpha, 70);
    EXPECT_EQ(tooltip->status_text->alpha, 70);
}

// A component whose type a test can switch at will, since the content picks its text source by
// get_component_type(). It starts as a block, which stands for a placed component that reads its
// definition's texts.
struct tooltip_test_component : c_scene_vehicle_component_base
{
    e_vehicle_component_type type = vehicle_component_type_block;
    e_vehicle_component_type get_component_type() const override { return type; }
};

// Prepares one content, one component and one node that carry two rival sets of texts, so a test
// can tell from the shown words which source was read.
class logic_tooltip_content_test : public tool_tooltips_test
{
protected:
    void SetUp() override
    {
        tool_tooltips_test::SetUp();
        content = screen->add_child(ui.ctx, new c_ui_vehicle_editor_logic_tooltip_content());
        // The file name is part of the localisation keys: "def_" + "tooltip_test_dial" +
        // "_node_0_label" is the key registered below, where 0 is the node index passed to
        // set_component_node. Changing the name here without the keys would break the lookup.
        definition.file_name = mm_string("tooltip_test_dial");
        component.definition = &definition;
        localisation_add_definition_text(mm_string("def_tooltip_test_dial_node_0_label"), mm_string("Dial value"));
        localisation_add_definition_text(mm_string("def_tooltip_test_dial_node_0_desc"), mm_string("The dial."));
        // These words differ from the registered ones on purpose; equal texts would let a read
        // from the wrong source pass.
        node.label = mm_string("my own label");
        node.description = mm_string("my own description");
    }
    void TearDown() override
    {
        color_palettes_select(0);
        tool_tooltips_test::TearDown();
    }

    c_ui_vehicle_editor_logic_tooltip_content* content = nullptr;
    // Declared before the component that points to it, so it is destroyed after it and the pointer
    // stays valid for the component's whole life.
    component_definition definition;
    tooltip_test_component component;
    component_logic_node_definition node;
    // The row width is the content's width less an inset of 0.02125 on either side, 0.0425
    // together.
    const float w = c_ui_vehicle_editor_logic_tooltip_content::content_width - 0.0425f;
};

// Power, fluid, electric and rope show one capsule over the whole row with the kind's name
// in its middle; the others a half capsule beside "input" or "output".
TEST_F(logic_tooltip_content_test, the_kind_row_spans_the_width_for_undirected_kinds)
{
    // Runs through all 18 pairs of nine kinds and two modes on the same content, so a switch from
    // a wide kind back to a narrow one is covered too: what one call hides, a later one must show
    // again.
    for (int32_t kind = 0; kind <= 8; ++kind)
        for (int32_t mode : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " mode " << mode);
            node.type = kind;
            node.mode = mode;
            content->set_component_node(ui.ctx, node, mm_string("DIAL"), &component, 0);
            const bool wide = kind == 2 || kind == 3 || kind == 4 || kind == 8;
            EXPECT_NEAR(content->kind_capsule->width, wide ? w : w / 2.0f, 1e-6f);
            // The offset of w / 4 is what centres a text box of width w / 2 in the full row: (w -
            // w / 2) / 2 = w / 4. In a half capsule the text starts at the inset.
            EXPECT_NEAR(content->kind_text->x, wide ? w * 0.25f + 0.02125f : 0.02125f, 1e-6f);
            EXPECT_EQ(content->mode_capsule->visible != 0, !wide);
            EXPECT_EQ(content->mode_text->visible != 0, !wide);
            // The mode's text is set for the wide kinds as well, where it is hidden, so this holds
            // without a look at wide.
            EXPECT_STREQ(content->mode_text->text.c_str(), mode == 1 ? "input" : "output");
            EXPECT_STREQ(content->kind_text->text.c_str(), logic_kind_get_name(kind).c_str());
            EXPECT_EQ(math_color8_to_u32(content->kind_capsule->color), logic_kind_get_color(kind));
            // The capsules start at the content's left inset, side by side.
            EXPECT_NEAR(corner(*content->kind_capsule).x - corner(*content).x, 0.02125f, 1e-5f);
            // The mode capsule keeps its place in the right half even while it is hidden.
            EXPECT_NEAR(corner(*content->mode_capsule).x - corner(*content).x, w / 2.0f + 0.02125f, 1e-5f);
        }
    EXPECT_NEAR(corner(*content).y + content->height, corner(*screen).y + screen->height, 1e-5f)
        << "hangs from its top-left corner";
    // The loop ended on kind 8, so the mode capsule and its text are hidden at this point; the
    // alpha must reach them all the same, or they would come back with an old one.
    content->set_alpha(ui.ctx, 60);
    for (const c_ui_element_text* text : {content->component_text, content->node_text, content->kind_text,
                                          content->mode_text, content->description_text})
        EXPECT_EQ(text->alpha, 60);
    EXPECT_EQ(content->kind_capsule->alpha, 60);
    EXPECT_EQ(content->mode_capsule->alpha, 60);
}

// A row whose text is empty takes no height; the rows below move up by exactly its height.
TEST_F(logic_tooltip_content_test, an_empty_row_takes_no_height)
{
    // An input, so that the port shown last must turn its row to "output".
    node.type = 1;
    node.mode = 1;
    content->set_component_node(ui.ctx, node, mm_string("DIAL"), &component, 0);
    const float full = content->height;
    const float name_height = content->component_text->height;
    // The component's name is the first row and starts at the inset of 0.02125; the node's name
    // follows without a gap, and so does the kind row after it.
    EXPECT_NEAR(content->node_text->y, -0.02125f - name_height, 1e-6f);
    EXPECT_NEAR(content->kind_capsule->y, content->node_text->y - content->node_text->height, 1e-6f);

    // With no component name the node's name takes the first row's place, and the total shrinks by
    // the same amount that the row took before.
    content->set_component_node(ui.ctx, node, mm_string(), &component, 0);
    EXPECT_NEAR(content->node_text->y, -0.02125f, 1e-6f);
    EXPECT_NEAR(content->height, full - name_height, 1e-5f);

    microprocessor_node_description node_type;
    node_type.name = mm_string("Add");
    node_type.add_input("a", 1, false);
    node_type.add_output("sum", 1);
    // Index 0 with false picks the type's first output, while true would be the input side. The
    // type's and the port's names are shown in capitals, "Add" as "ADD" and "sum" as "SUM".
    content->set_node_type_port(ui.ctx, node_type, 0, false);
    EXPECT_STREQ(content->component_text->text.c_str(), "ADD");
    EXPECT_STREQ(content->node_text->text.c_str(), "SUM");
    EXPECT_STREQ(content->mode_text->text.c_str(), "output");
    EXPECT_TRUE(content->description_text->text.empty());
    // The empty description adds nothing, so the bubble ends one inset below the kind row.
    EXPECT_NEAR(content->height, -(content->kind_capsule->y - content->kind_capsule->height - 0.02125f), 1e-5f);
    // A port past the list leaves the content as it was.
    content->set_node_type_port(ui.ctx, node_type, 1, false);
    // The type has a single output at index 0, so index 1 names no port and the earlier one stays
    // on show.
    EXPECT_STREQ(content->node_text->text.c_str(), "SUM");
}

// What the piece being placed would do to the hovered end stands under the description and
// the bubble grows by it, green for a join and another colour for a warning; the next node
// shown starts without it, so no verdict outlives its hover.
TEST_F(logic_tooltip_content_test, the_verdict_stands_under_the_description_until_the_next_node)
{
    node.type = 1;
    content->set_component_node(ui.ctx, node, mm_string("MOTOR"), &component, 0);
    // An empty description would have no height, and the position check below could then not tell
    // whether the verdict stands under it.
    ASSERT_FALSE(content->description_text->text.empty());
    const float bare = content->height;
    content->set_verdict(ui.ctx, mm_string("joins Motor Small's shaft"), true);
    EXPECT_GT(content->verdict_text->height, 0.0f);
    EXPECT_NEAR(content->verdict_text->y, content->description_text->y - content->description_text->height, 1e-6f);
    EXPECT_NEAR(content->height, bare + content->verdict_text->height, 1e-5f);
    // Only the difference between the two colours is checked, so the warning's shade may change
    // without touching this test.
    const uint32_t joined = math_color8_to_u32(content->verdict_text->color);
    content->set_verdict(ui.ctx, mm_string("axle faces away: turn with j/k/l"), false);
    EXPECT_NE(math_color8_to_u32(content->verdict_text->color), joined);

    // The same node is shown again on purpose: even an unchanged node must drop the verdict and
    // return to the bare height.
    content->set_component_node(ui.ctx, node, mm_string("MOTOR"), &component, 0);
    EXPECT_TRUE(content->verdict_text->text.empty());
    EXPECT_NEAR(content->height, bare, 1e-5f);
}

// A placed component's node reads its definition's texts; a microcontroller's (and a node
// without component) reads the texts the player gave the node.
TEST_F(logic_tooltip_content_test, a_microcontrollers_node_shows_its_own_label)
{
    // The component is still a block here, so the texts come from the table by file name and
    // index, and the node's own label is ignored.
    content->set_component_node(ui.ctx, node, mm_string("DIAL"), &component, 0);
    EXPECT_STREQ(content->node_text->text.c_str(), "Dial value");
    EXPECT_STREQ(content->description_text->text.c_str(), "The dial.");
    component.type = vehicle_component_type_microprocessor;
    content->set_component_node(ui.ctx, node, mm_string("MICROCONTROLLER"), &component, 0);
    EXPECT_STREQ(content->node_text->text.c_str(), "my own label");
    EXPECT_STREQ(content->description_text->text.c_str(), "my own description");
    // A null component offers no definition to build a key from, so the node's own texts are the
    // only source.
    content->set_component_node(ui.ctx, node, mm_string("NONE"), nullptr, 0);
    EXPECT_STREQ(content->node_text->text.c_str(), "my own label");
}

// The kind's name turns dark only on a kind colour brighter than 87.
TEST_F(logic_tooltip_content_test, a_kind_colour_of_luminance_87_keeps_the_light_text)
{
    // A reference, not a copy: the colours written below must land in the palette that the content
    // reads.
    c_color_palette& palette = color_palettes_get().palettes[0];
    const uint32_t kept = palette.colors[0];
    struct luminance_case
    {
        uint32_t color;
        bool dark_text;
    };
    // 0.299 * 0 + 0.587 * 0 + 0.114 * 255 = 29.07; the greys give their own value.
    const luminance_case cases[] = {{0xFF575757u, false}, {0xFF585858u, true}, {0xFFFF0000u, false}};
    for (const luminance_case& c : cases)
    {
        SCOPED_TRACE(c.color);
        // Kind 0 takes its colour from entry 0. The grey 0x57 is 87 in each channel and has
        // luminance 87, which is not above the limit; 0x58 gives 88 and turns the text dark.
        palette.colors[0] = c.color;
        node.type = 0;
        content->set_component_node(ui.ctx, node, mm_string("DIAL"), &component, 0);
        // Entry 18 is the dark text colour and 19 the light one. The mode's text stays on 19
        // whatever the kind's colour is.
        EXPECT_EQ(math_color8_to_u32(content->kind_text->color), palette.colors[c.dark_text ? 18 : 19]);
        EXPECT_EQ(math_color8_to_u32(content->mode_text->color), palette.colors[19]);
    }
    // Later tests share this palette, so the entry has to be put back. The checks in the loop are
    // EXPECTs, which do not leave the function; an ASSERT there could skip this line.
    palette.colors[0] = kept;
}

// The editor's tool bubble takes the place of the factory's plain one: one tooltip child,
// dark, hidden, holding the tool tooltip, shown while the button is hovered.
TEST_F(tool_tooltips_test, a_tool_bubble_replaces_the_buttons_plain_tooltip)
{
    auto* button = screen->add_child(
        ui.ctx, ui_make_icon_button_with_tooltip(ui.ctx, 0, 1.0f, -1.0f, mm_string("spawn"), mm_string("plain"), 1,
                                                 27, 0.3f, 0.14f));
    // Counted before the swap, because an equal count afterwards shows that the old tooltip child
    // was removed and not merely covered by a second one.
    const uint32_t children_before = button->children.size();
    auto* content = new c_ui_vehicle_editor_basic_tool_tooltip(mm_string("SPAWN"), mm_string("Spawn it."), 0.56f);
    c_ui_element_capsule_tooltip* bubble = ui_vehicle_editor_set_tool_tooltip(ui.ctx, *button, 0.07f, -0.119f, 1,
                                                                            content);
    EXPECT_EQ(button->tooltip, bubble);
    EXPECT_EQ(button->children.size(), children_before);
    EXPECT_EQ(bubble->content, content);
    EXPECT_EQ(bubble->side, 1u);
    EXPECT_TRUE(tooltip_same_color(bubble->color, mm_color8{42, 41, 39, 255}));
    EXPECT_FALSE(bubble->visible);
    EXPECT_GE(bubble->body->width, content->width) << "laid out around the content";

    const mm_vec2 at = corner(*button);
    ui.on_cursor_move(platform, cursor_at(at.x + 0.07f, at.y + 0.07f), 0.0f, 0.0f, 0);
    steps(2);
    EXPECT_TRUE(bubble->visible);
}

// The label sits over the projected point: the window's longer side scales the projection.
TEST_F(tool_tooltips_test, the_drag_label_sits_over_the_projected_point)
{
    // add_leaf_child does not return the label's own type here, hence the cast back to the class
    // that was just created.
    auto* label = static_cast<c_ui_drag_label*>(
        screen->add_leaf_child(ui.ctx, new c_ui_drag_label(0.0f, 0.0f, 0.0f, 0.0f, 4)));
    EXPECT_FALSE(label->visible);
    // Text and pill centred on the label's point.
    label->set_visible(true);
    const mm_vec2 middle = corner(*label);
    for (const mm_ui_element* part : {static_cast<const mm_ui_element*>(label->label_background),
                                      static_cast<const mm_ui_element*>(label->label_text)})
    {
        EXPECT_NEAR(corner(*part).x + part->width * 0.5f, middle.x, 1e-5f);
        EXPECT_NEAR(corner(*part).y + part->height * 0.5f, middle.y, 1e-5f);
    }
    mm_string text("[shift] ");
    text.append(localisation_translate_text(mm_string("change drag plane")));
    EXPECT_STREQ(label->label_text->text.c_str(), text.c_str());

    mm_camera camera;
    // w = 2: the point's projection is half its coordinates.
    camera.view_projection_f64.m[15] = 2.0;
    struct window_case
    {
        float aspect;
        float x, y;
    };
    // The point (1, -0.5) over w = 2 projects to (0.5, -0.25). In the wide window x is multiplied
    // by 16 / 9, giving about 0.889, and y stays; in the tall one x stays and y is divided by the
    // aspect, -0.25 / 0.5 = -0.5.
    const window_case cases[] = {{16.0f / 9.0f, 0.5f * 16.0f / 9.0f, -0.25f}, {0.5f, 0.5f, -0.5f}};
    for (const window_case& c : cases)
    {
        SCOPED_TRACE(c.aspect);
        label->set_world_position(camera, c.aspect, 1.0, -0.5, 3.0);
        EXPECT_NEAR(label->x, c.x, 1e-6f);
        EXPECT_NEAR(label->y, c.y, 1e-6f);
    }
}

// A fade eases from the current alpha to the target over its steps and then stops, scaled
// by the opacity; a zero opacity hides the label.
TEST_F(tool_tooltips_test, the_drag_labels_fade_eases_to_its_target_and_stops)
{
    auto* label = static_cast<c_ui_drag_label*>(
        screen->add_leaf_child(ui.ctx, new c_ui_drag_label(0.0f, 0.0f, 0.0f, 0.0f, 4)));
    label->set_visible(true);
    label->fade(255, 10);
    uint32_t previous = 0;
    for (uint32_t i = 1; i <= 10; ++i)
    {
        step();
        // Equal neighbours are allowed, since an easing curve can move by less than one alpha unit
        // in a step.
        EXPECT_GE(label->label_alpha, previous);
        previous = label->label_alpha;
        if (i == 5)
        {
            EXPECT_NEAR(double(label->label_alpha), 127.0, 1.0) << "half way at half the steps";
        }
    }
    EXPECT_EQ(label->label_alpha, 255u);
    // The flag has to fall with the last step, and the further step below shows that the finished
    // fade no longer changes the alpha.
    EXPECT_EQ(label->fading, 0);
    EXPECT_EQ(label->label_text->color.a, 255);
    step();
    EXPECT_EQ(label->label_alpha, 255u);

    // label_alpha holds the bare fade, while the drawn parts get it scaled by the opacity. At 0x80
    // a label_alpha of 240 draws at about 120, so the two are checked apart.
    label->opacity_scale = 0x80;
    label->fade(0, 4);
    step();
    EXPECT_GT(label->label_alpha, 200u) << "the fade starts from where the label is";
    EXPECT_LT(label->label_text->color.a, 128);
    EXPECT_EQ(label->label_background->alpha, label->label_text->color.a);
    // One step was taken above, so these three complete the four-step fade.
    steps(3);
    EXPECT_EQ(label->label_alpha, 0u);
    // The fade aims at full alpha here, yet the label must be hidden, because the opacity scales
    // whatever the fade yields down to zero.
    label->opacity_scale = 0;
    label->fade(255, 2);
    step();
    EXPECT_FALSE(label->visible);
}

} // namespace
