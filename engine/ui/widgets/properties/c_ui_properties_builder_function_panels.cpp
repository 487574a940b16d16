// The panels of the function blocks: the formula row and a folded reference card of the
// formula language. Symbols use the text colour markup of the label column: <1> function
// names, <2> variables and numbers, <3> operators, <0> back to the plain colour.
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_container_base.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"

#include <algorithm>
#include <iterator>

namespace
{

// One line of the reference card. The symbol goes into the label column with its markup as it
// stands, while the description is kept as a text id and looked up only when a section is built,
// so the tables can stay constexpr.
struct reference_entry
{
    const char* symbol;
    uint32_t text_id;
};

// The formula's label by input count, 1 to 8.
constexpr const char* formula_labels[] = {"f(x)",           "f(x,y)",           "f(x,y,z)",
                                          "f(x,y,z,w)",     "f(x,y,z,w,a)",     "f(x,y,z,w,a,b)",
                                          "f(x,y,z,w,a,b,c)", "f(x,y,z,w,a,b,c,d)"};

// The inputs in order, "Input 1" to "Input 8".
constexpr reference_entry variables[] = {{"<2>x", 29}, {"<2>y", 30}, {"<2>z", 31}, {"<2>w", 32},
                                         {"<2>a", 33}, {"<2>b", 34}, {"<2>c", 35}, {"<2>d", 36}};

// The caret stands here and again among the on/off operators, under different text ids (44 and
// 76), so each panel gives it a description of its own.
constexpr reference_entry numeric_operators[] = {{"<3>+", 39}, {"<3>-", 40}, {"<3>*", 41},
                                                 {"<3>/", 42}, {"<3>%", 43}, {"<3>^", 44}};

// Each name is closed with <0> before the bracket, or the bracket would take the colour of the
// name. atan2 lists y before x.
constexpr reference_entry trigonometry[] = {
    {"<1>sin<0>(<2>x<0>)", 46},  {"<1>cos<0>(<2>x<0>)", 47},  {"<1>tan<0>(<2>x<0>)", 48},
    {"<1>asin<0>(<2>x<0>)", 49}, {"<1>acos<0>(<2>x<0>)", 50}, {"<1>atan<0>(<2>x<0>)", 51},
    {"<1>atan2<0>(<2>y<0>,<2>x<0>)", 52}};

// The letters here are placeholders for arguments, not the inputs of the block: the whole table is
// shown whatever the input count, so lerp mentions y and z even in a panel whose variables section
// lists x alone.
constexpr reference_entry functions[] = {{"<1>max<0>(<2>x<0>,<2>y<0>)", 53},
                                         {"<1>min<0>(<2>x<0>,<2>y<0>)", 54},
                                         {"<1>ceil<0>(<2>x<0>)", 55},
                                         {"<1>floor<0>(<2>x<0>)", 56},
                                         {"<1>round<0>(<2>x<0>,<2>y<0>)", 57},
                                         {"<1>abs<0>(<2>x<0>)", 58},
                                         {"<1>sgn<0>(<2>x<0>)", 59},
                                         {"<1>sqrt<0>(<2>x<0>)", 60},
                                         {"<1>len<0>(<2>x<0>,<2>y<0>)", 61},
                                         {"<1>len2<0>(<2>x<0>,<2>y<0>)", 62},
                                         {"<1>lerp<0>(<2>x<0>,<2>y<0>,<2>z<0>)", 63},
                                         {"<1>clamp<0>(<2>x<0>,<2>y<0>,<2>z<0>)", 64}};

// Whole expressions to copy into a formula rather than single symbols. The last two undo each
// other: 180 times (pi/180) gives about 3.14159, and that times (180/pi) gives 180 again. The
// names pi and pi2 are the ones the constants section lists.
constexpr reference_entry conversions[] = {{"<2>x <3>* <2>3.6", 66},
                                           {"<2>x <3>* <2>2.236936", 67},
                                           {"<2>x <3>* <2>1.943844", 68},
                                           {"<2>x <3>* <2>pi2", 69},
                                           {"<2>x <3>* <0>(<2>pi<3>/<2>180<0>)", 70},
                                           {"<2>x <3>* <0>(<2>180<3>/<2>pi<0>)", 71}};

constexpr reference_entry bool_constants[] = {{"<2>true", 72}, {"<2>false", 73}};

constexpr reference_entry bool_operators[] = {{"<3>&", 74}, {"<3>|", 75}, {"<3>^", 76}, {"<3>!", 77}};

// Section titles.
constexpr uint32_t variables_title = 28;
// The titles for constants and operators serve both panels, each with its own table of entries.
constexpr uint32_t constants_title = 37;
constexpr uint32_t operators_title = 38;
constexpr uint32_t trigonometry_title = 45;
// Lies outside the run of ids used by the other titles and entries, so an id can't be derived from
// its neighbours.
constexpr uint32_t functions_title = 1391;
constexpr uint32_t conversions_title = 65;

// A folded section in the drawer's own list with the first `count` entries: each symbol
// beside its localised description.
void add_reference_section(c_ui_properties_builder& builder, mm_ui_context& ctx, uint32_t title_id,
                           const reference_entry* entries, size_t count)
{
    // Ends the section opened before. begin_section then makes the new section `current`, and it
    // stays so after the loop, which is why both panels set `current` back to `root` at their end.
    builder.current = builder.root;
    builder.begin_section(ctx, ui_services().get_text(title_id));
    // A count of 0 leaves a section with a title and no rows. The count must not exceed the length
    // of the table, since nothing here checks it.
    for (size_t i = 0; i < count; ++i)
        builder.add_text_label(ctx, mm_string(entries[i].symbol), ui_services().get_text(entries[i].text_id));
}

// Not a row: it has nothing to commit.
void add_divider(c_ui_properties_builder& builder, mm_ui_context& ctx)
{
    // Goes straight to `root`, so the line lands in the drawer's own list even when the caller has
    // a section open, and it bypasses `rows`, so commit_all doesn't visit it.
    builder.root->add_row(ctx, new c_ui_properties_element_divider);
}

} // namespace

// The formula row goes into whatever `current` is on entry, but everything after it goes into the
// drawer's own list. Only the formula row is bound to a variable, so `formula` must stay valid
// until the next clear; the label rows just show text.
c_ui_properties_container_base* c_ui_properties_builder::add_function_panel(mm_ui_context& ctx, uint32_t input_count,
                                                                            mm_string* formula)
{
    // Three inputs take formula_labels[2], "f(x,y,z)". With 0 or more than 8 inputs there is no
    // formula row, yet the card is still built. The test for at least 1 also keeps the unsigned
    // input_count - 1 from wrapping round.
    if (input_count >= 1 && input_count <= std::size(formula_labels))
        add_infix_expression(ctx, mm_string(formula_labels[input_count - 1]), formula);
    add_divider(*this, ctx);
    // Lists just the inputs the formula has: 3 gives x, y and z. The minimum keeps a larger count,
    // such as 12, from reading past the 8 entries.
    add_reference_section(*this, ctx, variables_title, variables,
                          std::min<size_t>(input_count, std::size(variables)));
    // The constants' descriptions read the same in every language.
    current = root;
    // Built by hand because add_reference_section takes descriptions by text id, and these two are
    // literals.
    begin_section(ctx, ui_services().get_text(constants_title));
    add_text_label(ctx, mm_string("<2>pi"), mm_string("Pi (3.14159)"));
    add_text_label(ctx, mm_string("<2>pi2"), mm_string("Pi * 2 (6.28318)"));
    add_reference_section(*this, ctx, operators_title, numeric_operators, std::size(numeric_operators));
    add_reference_section(*this, ctx, trigonometry_title, trigonometry, std::size(trigonometry));
    add_reference_section(*this, ctx, functions_title, functions, std::size(functions));
    add_reference_section(*this, ctx, conversions_title, conversions, std::size(conversions));
    // The conversions section is still open here; without this the caller's next rows would fall
    // into it and be hidden while it is folded.
    current = root;
    return root;
}

// Follows the same order as the numeric panel with smaller tables and no trigonometry, functions
// or conversions. The clamp in the variables section keeps the count between 4 and 8: 2 inputs
// still list x to w, 6 list x to b, and 12 list x to d.
void c_ui_properties_builder::add_function_bool_panel(mm_ui_context& ctx, uint32_t input_count, mm_string* formula)
{
    // Four inputs are labelled "f(x,y,z,w)" and eight "f(x,y,z,w,a,b,c,d)". Other counts get the
    // card without a formula row.
    if (input_count == 4 || input_count == 8)
        add_infix_expression_bool(ctx, mm_string(formula_labels[input_count - 1]), formula);
    add_divider(*this, ctx);
    // x to w are listed whatever the count.
    add_reference_section(*this, ctx, variables_title, variables,
                          std::clamp<size_t>(input_count, 4, std::size(variables)));
    // Unlike pi and pi2, these descriptions are localised, so the shared helper can build the
    // section.
    add_reference_section(*this, ctx, constants_title, bool_constants, std::size(bool_constants));
    add_reference_section(*this, ctx, operators_title, bool_operators, std::size(bool_operators));
    current = root;
}
