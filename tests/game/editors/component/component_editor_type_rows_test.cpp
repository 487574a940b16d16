/*
 * Checks the part of the definition page that changes with a component's type, by comparing the
 * live property rows with two written-out tables: the rows of each type, and the options of each
 * choice. The fixture turns a row into a short text such as "f:buoyancy radius", and the same text
 * is used to find a row by its label. The later tests click or type into the rows found that way,
 * then run one editing step, since that step carries a row's change into the definition. Row
 * lookups must therefore follow the call that builds the page.
 */
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/component/component_editor_setters.h"

#include "loaded_component_editor.h"
#include "support/dev_ui_pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace set = component_editor_setters;

// Each type's rows between the definition page's 18 head rows and 5 tail rows: a letter for
// the row kind (f f32, u u32, v f32 triple, i s32 triple, g flag with its bit, b on/off,
// c choice, F file), a colon, the label.
const struct
{
    int32_t type;
    // Rows are joined with semicolons in the order they appear, so a moved row fails just as a
    // missing one does. For example "g8:robotic joint" is a flag row on bit 8, and a changed bit
    // number alone would also show up.
    const char* rows;
} type_sections[] = {
    {0, "c:block type"},
    {1, "c:seat pose;v:exit position;f:health per sec"},
    {2, "f:force emitter max force;f:force emitter max vector;v:force emitter direction;g2:force emitter blade pitch mode;g1:force emitter underwater only;g19:force emitter disable blade physics;g30:Advanced Rotor;f:force emitter blade height;f:force emitter rotation speed;f:force emitter blade length;i:particle direction;v:particle offset;f:particle speed;v:particle spawn area"},
    {3, "f:buoyancy radius;f:buoyancy factor;f:buoyancy force"},
    {4, "f:wheel radius;v:Wheel position;c:constraint axis"},
    {5, "f:engine power;v:Dynamic rotation axes"},
    {6, "c:transmission connection"},
    {7, "g8:robotic joint;g9:robotic velocity;g12:robotic up down;g16:Spring;g14:Fluid Lift;g17:Positive limit;f:max motor force;f:max motor speed;c:constraint type;c:constraint axis;F:Child Component;F:Extender Component;f:Constraint range of motion (slider);v:Constraint pos parent;v:Constraint pos child;i:Voxel pos child"},
    {8, "c:button type"},
    {9, ""},
    {10, "c:light type;i:Light voxel pos;i:Light forward;v:Light color;f:Light intensity;f:Light range;f:Light fov;F:IES Map;g27:Infrared;g18:Pivot"},
    {11, "v:Dynamic rotation axes;f:Minimum rotation (-1 input);f:Maximum rotation (1 input);c:light type;i:Light voxel pos;i:Light forward;v:Light color;f:Light intensity;f:Light range;f:Light fov;F:IES Map;g27:Infrared;g18:Pivot"},
    {12, "i:Dynamic body voxel pos;v:Dynamic rotation axes;f:Minimum rotation (-1 input);f:Maximum rotation (1 input)"},
    {13, "v:Door physics size (in voxels);f:Door closed offset (in voxels);f:Door open offset (in voxels);i:base pos;i:up dir;u:up length;i:side dir;u:side length;i:normal"},
    {14, "c:gyro type"},
    {15, ""},
    {16, "c:gate type;g27:Infrared;g18:Pivot"},
    {17, "c:connector type;v:magnet voxel pos;f:magnet strength;g20:No Magnet"},
    {18, "i:Dynamic body voxel pos;v:Dynamic rotation axis;v:Dynamic side axis;f:Minimum rotation (-1 input);f:Maximum rotation (1 input);f:Surface Area;g15:Aerofoil"},
    {19, ""},
    {20, "f:max motor force;c:constraint axis;F:Child Component;v:Constraint pos parent;v:Constraint pos child;i:Voxel pos child;f:Cable Radius;f:Cable Length"},
    {21, "c:indicator type"},
    {22, ""},
    {23, ""},
    {24, "c:water type"},
    {25, "f:max pressure"},
    {26, ""},
    {27, "v:magnet voxel pos"},
    {28, "g22:No additive"},
    {29, "v:Door physics size (in voxels);f:Door closed offset (in voxels);f:Door open offset (in voxels);i:base pos;i:up dir;u:up length;i:side dir;u:side length;i:normal"},
    {30, "c:custom door type"},
    {31, "c:electric type"},
    {32, "c:inventory item;c:inventory class"},
    {33, "c:torque type"},
    {34, "c:jet engine type;g21:rotating exhaust"},
    {35, ""},
    {36, ""},
    {37, ""},
    {38, "c:composite type"},
    {39, ""},
    {40, ""},
    {41, "f:wheel radius;v:Wheel position;c:constraint axis;c:wheel type;f:wishbone/track length;f:wishbone margin;f:wishbone z offset;f:suspension height;f:suspension y offset;g23:No suspension"},
    {42, "g8:Gimbal;g27:Infrared;g18:Pivot"},
    {43, "f:border;f:inset;v:screen offset"},
    {44, "c:weapon type;c:weapon class;c:weapon belt type;u:Ammo Capacity;b:Weapon Ammo Feed;u:Barrel Length (Voxels);i:Breech Position;i:Breech Normal;v:Cart Position;v:Cart Normal"},
    {45, "g24:RX receive;g25:RX xmit;g26:RX video;g28:RX audio;f:RX Range;f:RX Antenna Length"},
    {46, ""},
    {47, "u:up length;u:side length;c:rocket type"},
    {48, ""},
    {49, ""},
    {50, "v:Door physics size (in voxels);f:Door closed offset (in voxels);f:Door open offset (in voxels);i:base pos;i:up dir;u:up length;i:side dir;u:side length;i:normal"},
    {51, "v:Door physics size (in voxels);f:Door closed offset (in voxels);f:Door open offset (in voxels);i:base pos;i:up dir;u:up length;i:side dir;u:side length;i:normal"},
    {52, "c:module type"},
    {53, "c:steam type"},
    {54, "c:nuclear type"},
    {55, ""},
    {56, ""},
    {57, ""},
    {58, ""},
    {59, "c:oil rig type"},
};

// Every choice's options in list order, as label=value.
const struct
{
    // The label ties this entry to a row. One entry serves all types that show the label, as
    // "constraint axis" does for types 4, 7, 20 and 41, so their lists must be identical.
    const char* label;
    // The position in the list and the stored value are separate things: "siren=11" comes before
    // "rgb=9". Sorting these by value would break the test and the stepping order it protects.
    const char* options;
} choice_options[] = {
    {"block type", "cube=0|wedge=1|pyramid=2|inv pyramid=3|wedge 2=4|pyramid 2=5|inv pyramid 2=6|wedge 4=7|pyramid 4=8|inv pyramid 4=9|pyramid 2x2=10|pyramid 2x4=11|pyramid 4x4=12|inv pyramid 2x2=13|inv pyramid 2x4=14|inv pyramid 4x4=15"},
    {"seat pose", "seated=0|seated driver=1|standing=2|lying=3|hanging=4|driving=5|standing handle=6"},
    {"constraint axis", "X=0|Y=1|Z=2"},
    {"transmission connection", "straight=0|angle=1|t junction=2"},
    {"constraint type", "hinge=0|slider=1"},
    {"button type", "push=0|toggle=1|key=2|flip lock=3|throttle lever=4|keypad small=5|keypad large=6"},
    {"light type", "omni=0|spot=1"},
    {"gyro type", "basic=0|autopilot=1"},
    {"gate type", "and=0|or=1|xor=2|not=3|up down=4|float switch input=10|float switch output=5|float add=6|float subtract=7|float invert=8|push to toggle=9|blink=11|bool delay=12|float threshold=13|float constant=14|float multiply=15|float clamp=16|bool constant=17|altimeter=18|linear speed sensor=19|rotation sensor=20|accelerometer=21|float less-than=22|distance sensor=23|torque add=24|torque meter=25|float modulo=26|counter=27|ping pong counter=28|pid controller=29|gps=30|compass sensor=31|memory register=32|float greater than=33|sr latch=34|jk flipflop=35|capacitor=36|divide=37|abs=38|humidity sensor=39|rain sensor=40|wind sensor=41|clock=42|sin=43|exponent=44|function=45|rail junction=46|player sensor=47|light point sensor=48|angular speed sensor=49|radar=50|mic=51|speaker=52|temperature probe=53|transponder=54|transponder locator=55|radar detector=56|impact sensor=57|pressure sensor=58|radiation detector=59|sonar jammer=60|physics sensor=61"},
    {"connector type", "fixed=0|ball and socket=1|hinge=2|fluid=3|electric=4|gripper=5|track=6|hardpoint_a=7|hardpoint_b=8"},
    {"indicator type", "dial=0|light=1|artificial horizon=2|digital display=3|compass=4|gauge=5|buzzer=6|foghorn=7|horn=8|siren=11|rgb=9|laser point=10"},
    {"water type", "port=0|meter=1|cannon=2|valve flow=3|valve on off=4|valve variable=5|pressure sensor=6|fluid spawner=7|tank=8|radiator=9|filter deprecated=10|jet=11|suction duct=12|converter=13|turbocharger=14|intake scoop=15|intercooler=17|heat excha.=16|air excha.=18|physics flood=19|compressed tank=20|valve on off manual=21|pump manual=22|steam whistle=23|desalinator=24|slurry filter=25|distillation port=26|filter=27|centrifugal separator=28"},
    {"custom door type", "frame edge=0|frame corner=1|panel edge=2|panel corner=3|frame controller=4|frame hinge=5"},
    {"electric type", "motor=0|generator=1|battery=2|breaker=3|relay=4|solar=5|diode=6"},
    {"inventory item", "none=0|diving=1|firefighter=2|scuba=3|parachute=4|arctic=5|binoculars=6|cable=7|compass=8|defibrillator=9|fire extinguisher=10|first aid kit=11|flare=12|flaregun=13|flaregun ammo=14|flashlight=15|hose=16|night vision binoculars=17|oxygen mask=18|radio=19|radio signal locator=20|remote control unit=21|rope=22|strobe light=23|strobe light infrared=24|transponder=25|underwater welding torch=26|welding torch=27|coal=28|hazmat=29|radiation detector=30|glowstick=72|dog whistle=73|C4=31|C4 Detonator=32|Speargun=33|Speargun Ammo=34|Pistol=35|Pistol Ammo=36|SMG=37|SMG Ammo=38|Rifle=39|Rifle Ammo=40|Hand Grenade=41"},
    {"inventory class", "none=0|equipment (small)=1|equipment (large)=2|outfit=3"},
    {"torque type", "clutch=0|gearbox=1|meter=2|crank=3"},
    {"jet engine type", "intake=0|compressor=1|combustion chamber=2|turbine=3|exhaust=4|duct=5"},
    {"composite type", "light=0|indicator=1|instrument display=2"},
    {"wheel type", "wheel=0|Tank track 1=1|Tank track 5=2|Tank track 5 2 wide=4|Tank track 7=3"},
    {"weapon type", "emp=0|explosive=1|gun=2|belt=3|barrel=4|muzzle=7|box=5|rocket launcher=6"},
    {"weapon class", "xsmall=0|small=1|vulcan=2|medium=3|large=4|xlarge=5|xxlarge=6"},
    {"weapon belt type", "belt default=0|belt loader=1|belt receiver=2|belt junction=3"},
    {"rocket type", "nozzle=0|fuel=1"},
    {"module type", "crankshaft=0|cylinder=1|cylinder_v=2|clutch=3|drive belt=4|alternator=5|fluid pump=6|starter=7|coolant manifold=8|fuel manifold=9|air manifold=28|exhaust manifold corner=10|exhaust manifold straight=11|exhaust manifold t=12|manifold corner=13|manifold straight=14|manifold t=15|temp sensor=16|power manifold=17|crankshaft 3 1=18|crankshaft 3 3=19|crankshaft converter 3 1=20|clutch 3=21|piston 3=22|power manifold 5=23|crankshaft converter 5 3=24|crankshaft 5=25|clutch 5=26|piston 5=27"},
    {"steam type", "boiler=0|condenser=1|turbine=2|piston=3|coal firebox=4|coal hopper=5|coal funnel=6|coal duct=7|ore converter=8|ore drill=9|train piston=10|furnace electric=11|furnace diesel=12"},
    {"nuclear type", "fuel assembly=0|fuel rod=1|control rod=2"},
    {"oil rig type", "rod grabber=0|rod connector=1|rod storage=2|rod driver=3|rod swivel=4|well head=5|rod grabber end=6"},
};

// Adding or removing a row that all types share means changing this count or the one below, or the
// cut between shared and type rows shifts and every type fails at once.
constexpr uint32_t head_rows = 18;
constexpr uint32_t tail_rows = 5;

class component_editor_type_rows : public loaded_component_editor
{
protected:
    // The base set-up has to run first, because it provides the editor whose overlay is sized
    // here. The size must match the 1280 by 720 given to dev_ui_pointer, so that clicks and layout
    // use the same window.
    void SetUp() override
    {
        loaded_component_editor::SetUp();
        editor->ui.width = 1280;
        editor->ui.height = 720;
    }

    // Writes the type straight into the definition and rebuilds the page, bypassing the setter
    // that one test below uses. Rows should be looked up after this call, not before.
    void show_type(int32_t type)
    {
        editor->definition.type = type;
        editor->fill_property_panel(0, 0);
    }

    // The kind letter and label of one row, as the panel shows it.
    static std::string describe(c_properties_element* row)
    {
        if (auto* r = dynamic_cast<c_properties_element_mode*>(row))
            return std::string("c:") + r->label.c_str();
        if (auto* r = dynamic_cast<c_properties_element_flag*>(row))
            return "g" + std::to_string(r->bit_index) + ":" + r->toggle.item->label.c_str();
        if (auto* r = dynamic_cast<c_properties_element_bool*>(row))
            return std::string("b:") + r->toggle.item->label.c_str();
        return kind_of(row) + ":" + first_text(row);
    }
    // "t" and "?" appear nowhere in the type table, so a text row or an unknown kind among the
    // type's own rows makes the comparison fail instead of being skipped.
    static std::string kind_of(c_properties_element* row)
    {
        if (dynamic_cast<c_properties_element_f32*>(row) != nullptr)
            return "f";
        if (dynamic_cast<c_properties_element_u32*>(row) != nullptr)
            return "u";
        if (dynamic_cast<c_properties_element_xyz*>(row) != nullptr)
            return "v";
        if (dynamic_cast<c_properties_element_xyz_s32*>(row) != nullptr)
            return "i";
        if (dynamic_cast<c_properties_element_file*>(row) != nullptr)
            return "F";
        if (dynamic_cast<c_properties_element_string*>(row) != nullptr)
            return "t";
        return "?";
    }
    // An item of the row that its label line comes just before in the column.
    static const mm_dev_ui_element* anchor(c_properties_element* row)
    {
        if (auto* r = dynamic_cast<c_properties_element_f32*>(row))
            return r->box.item;
        if (auto* r = dynamic_cast<c_properties_element_u32*>(row))
            return r->box.item;
        if (auto* r = dynamic_cast<c_properties_element_xyz*>(row))
            return r->boxes[0].item;
        if (auto* r = dynamic_cast<c_properties_element_xyz_s32*>(row))
            return r->boxes[0].item;
        if (auto* r = dynamic_cast<c_properties_element_file*>(row))
            return r->value_text;
        return nullptr;
    }
    // Compares by address and searches depth first, because the anchor may sit inside nested
    // layout boxes and not directly in the row's column.
    static bool contains(mm_dev_ui_element* item, const mm_dev_ui_element* target)
    {
        if (item == target)
            return true;
        if (auto* box = dynamic_cast<mm_dev_ui_composite*>(item))
            for (mm_dev_ui_element* child : box->children)
                if (contains(child, target))
                    return true;
        return false;
    }
    static std::string first_text(c_properties_element* row)
    {
        const mm_dev_ui_element* target = anchor(row);
        const auto& children = row->panel->children;
        // Starts at 1 because the label is read from the child before the match. With a label at 0
        // and the boxes inside child 1, the match is at k = 1 and the text comes from child 0.
        for (uint32_t k = 1; target != nullptr && k < children.size(); ++k)
            if (contains(children.get(k), target))
                return text_in(children.get(k - 1));
        return "";
    }
    // Returns the first text that is not empty, going down through nested boxes. An empty text
    // item does not end the search, since the caller's loop then moves on to the next child.
    static std::string text_in(mm_dev_ui_element* item)
    {
        if (auto* t = dynamic_cast<mm_dev_ui_item_text*>(item))
            return t->text.c_str();
        if (auto* box = dynamic_cast<mm_dev_ui_composite*>(item))
            for (mm_dev_ui_element* child : box->children)
                if (std::string s = text_in(child); !s.empty())
                    return s;
        return "";
    }

    std::string type_rows() const
    {
        const auto& rows = editor->properties.rows;
        std::string out;
        // Keeps a page that failed to build from looking like a type without rows of its own. With
        // exactly 23 rows the loop below adds nothing and the result is empty, while with 22 this
        // message is returned.
        if (rows.size() < head_rows + tail_rows)
            return "too few rows";
        // The tail count is added to i and not taken from the size, so the unsigned arithmetic
        // cannot wrap. With 24 rows only i = 18 passes, because 19 + 5 is no longer below 24.
        for (uint32_t i = head_rows; i + tail_rows < rows.size(); ++i)
            out += (out.empty() ? "" : ";") + describe(*rows.at(i));
        return out;
    }

    // Searches the whole page, shared rows included, and returns the first match, or null when
    // there is none. Callers must check for null before using the row.
    c_properties_element* row(const char* label) const
    {
        for (c_properties_element* r : editor->properties.rows)
        {
            const std::string d = describe(r);
            // Cuts at the first colon, which drops the kind and the bit number: "g8:Gimbal" is
            // compared as "Gimbal". A colon inside the label itself would be kept.
            if (d.substr(d.find(':') + 1) == label)
                return r;
        }
        return nullptr;
    }
    c_properties_element_mode* choice(const char* label) const
    {
        // Casting a null pointer gives null, so a missing label and a row of another kind both
        // come back as null.
        return dynamic_cast<c_properties_element_mode*>(row(label));
    }

    // The overlay laid out with `target` in the window, clicked as a user would, and the
    // fixed step that applies what the rows report.
    void click(mm_dev_ui_element* target)
    {
        bring_into_view(target);
        dev_ui_pointer pointer(editor->ui, 1280, 720);
        ASSERT_TRUE(pointer.click(target));
        editor->update_editing(platform);
    }
    void bring_into_view(mm_dev_ui_element* target)
    {
        // The panel goes back to a fixed place first, so the result does not depend on how far an
        // earlier click had scrolled it. Positions are valid only after a layout, hence the call
        // before the origin is read.
        editor->properties.panel->y = -10;
        editor->ui.layout_and_init();
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(dev_ui_pointer::origin_of(editor->ui, 0, 0, target, x, y));
        if (y < 40)
        {
            // The shift is measured from 360, half the window height. An item found at y = -200
            // changes the panel's y by 560, from -10 to -570, and the second layout then applies
            // the new place before anything is clicked.
            editor->properties.panel->y -= 360 - y;
            editor->ui.layout_and_init();
        }
    }
    // The text holds both the label and the current option, as in "indicator type: siren", so
    // comparisons need the label in front.
    std::string shown(c_properties_element_mode& r) const { return r.text->text.c_str(); }
};

TEST_F(component_editor_type_rows, every_type_shows_its_rows_between_head_and_tail)
{
    for (const auto& section : type_sections)
    {
        show_type(section.type);
        EXPECT_EQ(type_rows(), section.rows) << "type " << section.type;
    }
    // A value outside the type list has no rows of its own.
    show_type(77);
    EXPECT_EQ(type_rows(), "");
}

// Works in both directions: each choice on a page needs an entry in the table, and each entry has
// to be met on some page, so neither side can gain or lose a choice unnoticed.
TEST_F(component_editor_type_rows, every_choice_lists_its_options_in_list_order)
{
    std::vector<std::string> checked;
    for (const auto& section : type_sections)
    {
        show_type(section.type);
        // The same bounds as in type_rows, so choices among the shared head and tail rows are left
        // out and need no table entry.
        for (uint32_t i = head_rows; i + tail_rows < editor->properties.rows.size(); ++i)
        {
            auto* mode = dynamic_cast<c_properties_element_mode*>(*editor->properties.rows.at(i));
            if (mode == nullptr)
                continue;
            std::string options;
            // Options are joined just as the table writes them, with a bar between entries and the
            // value after the equals sign, so names, values and order are compared at once.
            for (const auto& o : mode->options)
                options += (options.empty() ? "" : "|") + std::string(o.name.c_str()) + "=" + std::to_string(o.value);
            bool found = false;
            for (const auto& expected : choice_options)
                if (mode->label == mm_string(expected.label))
                {
                    EXPECT_EQ(options, expected.options) << expected.label << " of type " << section.type;
                    found = true;
                }
            // Without this a choice whose label has no table entry would go through with its
            // options never compared.
            EXPECT_TRUE(found) << mode->label.c_str();
            checked.emplace_back(mode->label.c_str());
        }
    }
    // Catches entries left behind after a choice is renamed or removed, which the loop above would
    // never reach.
    for (const auto& expected : choice_options)
        EXPECT_NE(std::find(checked.begin(), checked.end(), expected.label), checked.end()) << expected.label;
}

TEST_F(component_editor_type_rows, next_steps_through_the_list_order_and_wraps)
{
    const struct
    {
        int32_t type;
        const char* row;
        // A pointer to member lets one loop set a different field for each case.
        int32_t component_definition::*field;
        int32_t from;
        std::vector<std::string> then;
    } cases[] = {
        {21, "indicator type", &component_definition::indicator_type, 8, {"siren", "rgb", "laser point", "dial"}},
        {32, "inventory item", &component_definition::inventory_default_item, 30, {"glowstick", "dog whistle", "C4"}},
    };
    for (const auto& c : cases)
    {
        show_type(c.type);
        // Set after the page is built, so the step has to start from the field's present value and
        // not from the one the row was created with.
        editor->definition.*c.field = c.from;
        for (const std::string& next : c.then)
        {
            c_properties_element_mode* r = choice(c.row);
            ASSERT_NE(r, nullptr) << c.row;
            // The second step button moves forward. From 8, "horn", four presses pass siren, rgb
            // and laser point, and the fourth wraps from the end of the list to "dial".
            click(r->steps[1].item);
            EXPECT_EQ(shown(*r), std::string(c.row) + ": " + next);
        }
    }
    // The field must hold the option's value, 31 for C4, and not its position in the list.
    EXPECT_EQ(editor->definition.inventory_default_item, 31);
}

TEST_F(component_editor_type_rows, a_typed_angle_is_read_as_degrees_and_shown_in_radians)
{
    show_type(11);
    auto* minimum = dynamic_cast<c_properties_element_f32*>(row("Minimum rotation (-1 input)"));
    ASSERT_NE(minimum, nullptr);
    bring_into_view(minimum->box.item);
    // The click helper is not used here because typing has to go on with the same pointer object
    // that clicked into the box.
    dev_ui_pointer pointer(editor->ui, 1280, 720);
    ASSERT_TRUE(pointer.click(minimum->box.item));
    pointer.type("45");
    pointer.key(key_enter);
    editor->update_editing(platform);
    // 45 degrees times pi / 180 is 0.785398. The definition holds radians, so the conversion takes
    // place once, when the typed text is applied.
    EXPECT_NEAR(editor->definition.dynamic_min_rotation, 0.785398f, 1e-5f);
    // The box is clicked out of and one more step run before its text is read. It then shows the
    // stored radians to two decimals, 0.79, and no longer the typed 45. Typing that shown number
    // back in would be read as degrees.
    pointer.click_nowhere();
    editor->update_editing(platform);
    EXPECT_STREQ(minimum->box.item->text.c_str(), "0.79");
}

TEST_F(component_editor_type_rows, one_bit_under_two_labels_is_the_same_switch)
{
    show_type(42);
    auto* gimbal = dynamic_cast<c_properties_element_flag*>(row("Gimbal"));
    ASSERT_NE(gimbal, nullptr);
    click(gimbal->toggle.item);
    // Comparing the whole field, not just bit 8, also shows that the click set no other flag.
    EXPECT_EQ(editor->definition.flags, 1u << 8);
    // Here the type is changed through the setter, and the editing step that follows brings up the
    // rows of type 7. The flags have to survive this, since "robotic joint" uses bit 8 just as
    // "Gimbal" does.
    set::set_type(editor.get(), 7);
    editor->update_editing(platform);
    auto* joint = dynamic_cast<c_properties_element_flag*>(row("robotic joint"));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(static_cast<mm_dev_ui_item_button_toggle*>(joint->toggle.item)->on, 1);
}

TEST_F(component_editor_type_rows, the_child_row_names_the_chosen_definition)
{
    show_type(20);
    auto* child = dynamic_cast<c_properties_element_file*>(row("Child Component"));
    ASSERT_NE(child, nullptr);
    // Hands the row a path directly, with no file chooser involved. Just the bare name is stored:
    // the folders in front and the .xml ending are both dropped.
    child->choose(mm_string("/somewhere/rom/data/definitions/01_block.xml"));
    EXPECT_STREQ(editor->definition.child_name.c_str(), "01_block");
}

} // namespace
