/*
 * Builds the table that describes the 60 logic node types by type id: name, category, description,
 * keywords and ports. The build runs in a fixed order: the table is sized, fill writes one entry
 * per id through a chained builder, an extra keyword and the hidden flags are set, and a last pass
 * derives keywords from the ports already written. The builder writes straight into the table's
 * elements, so nothing may resize the table while fill runs. The getter shares one mutable table
 * made on its first call, while the build function makes a new one each time.
 */
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <cstdio>

namespace
{

// Fills one entry: its ports in port order.
struct entry_builder
{
    // Refers to the catalogue's own element, so each call takes effect at once and nothing has to
    // be committed at the end of a chain. It stays valid only while the table is not resized.
    microprocessor_node_description& entry;

    // The order of calls in a chain is the port order, so moving a line in fill renumbers that
    // node's inputs. Only the start channels and inputs 2 to 32 of the wide writers pass true for
    // optional; the rest rely on the default.
    entry_builder& in(const char* name, e_logic_node_type type, bool optional = false)
    {
        entry.add_input(name, uint32_t(type), optional);
        return *this;
    }
    // Outputs have no optional flag and form a list of their own, numbered from 0 independently of
    // the inputs.
    entry_builder& out(const char* name, e_logic_node_type type)
    {
        entry.add_output(name, uint32_t(type));
        return *this;
    }
    // The 32-channel composite writers: the signal, "Input 1" to "Input 32" of the kind
    // (all but the first optional) and the optional start channel.
    entry_builder& wide_inputs(e_logic_node_type type)
    {
        // The signal takes input 0, so "Input k" lands on input index k: "Input 1" at 1, "Input
        // 32" at 32. The start channel then follows at 33, which makes 34 inputs in all.
        in("Composite Signal", logic_node_type_composite);
        for (uint32_t k = 1; k <= 32; ++k)
        {
            // The longest name, "Input 32", needs 9 bytes with its terminator, so 16 are enough.
            char name[16];
            std::snprintf(name, sizeof name, "Input %u", k);
            in(name, type, k > 1);
        }
        // Added after the value inputs so that their index stays equal to their number. The call
        // returns this same builder, which lets the caller chain its output next.
        return in("Start Channel", logic_node_type_number, true);
    }
};

// Writes ids 0 to 59, one statement each. The table must already have its full size, because
// entries are addressed by index and not appended, and it must be fresh, because ports are added
// to what an entry holds. The statements may change places, but the ids may not change: node
// classes return them from get_type, such as 28 for push to toggle and 48 for pulse. A new type
// needs a higher microprocessor_node_type_count, an entry here and a key in
// microprocessor_node_type_key.
void fill(microprocessor_node_catalogue& catalogue)
{
    // Sets the plain fields, then returns a builder for the ports. That builder is a temporary
    // which lives until the end of the whole statement, long enough for the in and out calls
    // chained to it, since each returns a reference to it.
    auto at = [&](uint32_t id, e_microprocessor_node_category category, const char* name,
                  const char* description) {
        microprocessor_node_description& entry = catalogue.data[id];
        entry.type = id;
        entry.category = category;
        entry.name = mm_string(name);
        entry.description = mm_string(description);
        return entry_builder{entry};
    };

    // Each chain reads like a signature: input 0 is "A", output 0 is "NOT A". Both are on/off, so
    // the later keyword pass adds that kind's name once, not twice.
    at(0, microprocessor_node_category_logical, "NOT",
       "Outputs the logical NOT of its input signal.")
        .in("A", logic_node_type_on_off)
        .out("NOT A", logic_node_type_on_off);
    at(1, microprocessor_node_category_logical, "AND",
       "Outputs the logical AND of its two input signals.")
        .in("A", logic_node_type_on_off)
        .in("B", logic_node_type_on_off)
        .out("A AND B", logic_node_type_on_off);
    at(2, microprocessor_node_category_logical, "OR",
       "Outputs the logical OR of its two input signals.")
        .in("A", logic_node_type_on_off)
        .in("B", logic_node_type_on_off)
        .out("A OR B", logic_node_type_on_off);
    at(3, microprocessor_node_category_logical, "XOR",
       "Outputs the logical XOR of its two input signals.")
        .in("A", logic_node_type_on_off)
        .in("B", logic_node_type_on_off)
        .out("A XOR B", logic_node_type_on_off);
    at(4, microprocessor_node_category_logical, "NAND",
       "Outputs the logical NAND of its two input signals.")
        .in("A", logic_node_type_on_off)
        .in("B", logic_node_type_on_off)
        .out("A NAND B", logic_node_type_on_off);
    at(5, microprocessor_node_category_logical, "NOR",
       "Outputs the logical NOR of its two input signals.")
        .in("A", logic_node_type_on_off)
        .in("B", logic_node_type_on_off)
        .out("A NOR B", logic_node_type_on_off);
    at(6, microprocessor_node_category_arithmetic, "Add",
       "Adds the two input values together and outputs the result.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A + B", logic_node_type_number);
    at(7, microprocessor_node_category_arithmetic, "Subtract",
       "Subtracts the second input from the first and outputs the result.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A - B", logic_node_type_number);
    at(8, microprocessor_node_category_arithmetic, "Multiply",
       "Multiplies the two input values and outputs the result.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A x B", logic_node_type_number);
    // Two outputs of different kinds: the quotient at output 0 and the on/off flag at output 1.
    // The keyword pass therefore finds two kinds here, number first and on/off second.
    at(9, microprocessor_node_category_arithmetic, "Divide",
       "Divides the first input by the second and outputs the result.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A / B", logic_node_type_number)
        .out("Divide By Zero", logic_node_type_on_off);
    at(10, microprocessor_node_category_arithmetic, "f(x, y, z)",
       "Evaluates a mathematical expression with up to 3 input variables and outputs the result.")
        .in("x", logic_node_type_number)
        .in("y", logic_node_type_number)
        .in("z", logic_node_type_number)
        .out("f(x, y, z)", logic_node_type_number);
    // The limits have no ports, so wiring cannot change them; the number to clamp is the sole
    // input.
    at(11, microprocessor_node_category_arithmetic, "Clamp",
       "Clamps the input value between a set min and max and outputs the result.")
        .in("Input Number", logic_node_type_number)
        .out("Clamped Input", logic_node_type_number);
    at(12, microprocessor_node_category_control, "Threshold",
       "Outputs an on/off signal indicating whether or not the input value is within a set threshold.")
        .in("Input Number", logic_node_type_number)
        .out("Within Threshold", logic_node_type_on_off);
    // The on/off inputs stand before the number, so the kind keywords come out as on/off, then
    // number, the reverse of Divide.
    at(13, microprocessor_node_category_control, "Memory Register",
       "Remembers the input value when receiving a signal to the Set node. When the Reset node receives a signal, the stored number is cleared to a value that can be customised in the properties panel.")
        .in("Set", logic_node_type_on_off)
        .in("Reset", logic_node_type_on_off)
        .in("Number to store", logic_node_type_number)
        .out("Stored Number", logic_node_type_number);
    at(14, microprocessor_node_category_arithmetic, "Abs",
       "Outputs the absolute value of the input value (negative numbers become positive).")
        .in("Input Number", logic_node_type_number)
        .out("Absolute Value", logic_node_type_number);
    // A source node: with no inputs, its kind keyword comes from the output alone. The same holds
    // for 16, 19, 20, 33 and 34.
    at(15, microprocessor_node_category_arithmetic, "Constant Number",
       "Outputs a constant number that is set on the properties panel.")
        .out("Constant Value", logic_node_type_number);
    at(16, microprocessor_node_category_logical, "Constant On Signal",
       "Outputs a constant on signal.")
        .out("On Signal", logic_node_type_on_off);
    at(17, microprocessor_node_category_control, "Greater Than",
       "Outputs an on signal if the first input is greater than the second.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A > B", logic_node_type_on_off);
    at(18, microprocessor_node_category_control, "Less Than",
       "Outputs an on signal if the first value is less than the second.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A << B", logic_node_type_on_off);
    at(19, microprocessor_node_category_property, "Property Slider",
       "Adds a custom slider that will be seen on the microcontroller's property panel when placed on a vehicle.")
        .out("Slider Value", logic_node_type_number);
    at(20, microprocessor_node_category_property, "Property Dropdown",
       "Adds a custom dropdown list that will be seen on the microcontroller's property panel when placed on a vehicle.")
        .out("Selected Value", logic_node_type_number);
    // The switch is input 1 here, after the single value. In the switchboxes (22, 53, 57 and 59),
    // which take two values, it is input 2.
    at(21, microprocessor_node_category_control, "Numerical Junction",
       "Outputs the input number to one of the outputs depending on whether or not the Switch Signal is on. The path that the input doesn't take will output a value of 0.")
        .in("Value To Pass Through", logic_node_type_number)
        .in("Switch Signal", logic_node_type_on_off)
        .out("On Path", logic_node_type_number)
        .out("Off Path", logic_node_type_number);
    at(22, microprocessor_node_category_control, "Numerical Switchbox",
       "Outputs the first input value when receiving an on signal, and the second when receiving an off signal.")
        .in("First Value (On)", logic_node_type_number)
        .in("Second Value (Off)", logic_node_type_number)
        .in("Switch Signal", logic_node_type_on_off)
        .out("Switched Value", logic_node_type_number);
    at(23, microprocessor_node_category_control, "PID Controller",
       "A basic PID controller. The proportional, integral and derivative gains can be set in the property panel.")
        .in("Setpoint", logic_node_type_number)
        .in("Process Variable", logic_node_type_number)
        .in("Active", logic_node_type_on_off)
        .out("Control Output", logic_node_type_number);
    at(24, microprocessor_node_category_logical, "SR Latch",
       "An SR latch that can be set and reset using two on/off inputs.")
        .in("Set", logic_node_type_on_off)
        .in("Reset", logic_node_type_on_off)
        .out("Output", logic_node_type_on_off)
        .out("NOT Output", logic_node_type_on_off);
    // Has the same ports in the same order as the SR latch; the two entries differ in id, name and
    // description.
    at(25, microprocessor_node_category_logical, "JK Flip Flop",
       "An JK flip flop that can be set and reset using two on/off inputs.")
        .in("Set", logic_node_type_on_off)
        .in("Reset", logic_node_type_on_off)
        .out("Output", logic_node_type_on_off)
        .out("NOT Output", logic_node_type_on_off);
    at(26, microprocessor_node_category_control, "Capacitor",
       "Charges up when receiving an on signal, then discharges over a period of time.")
        .in("Charge", logic_node_type_on_off)
        .out("Stored Charge", logic_node_type_on_off);
    at(27, microprocessor_node_category_control, "Blinker",
       "Outputs a value that blinks between on and off at a set rate.")
        .in("Control Signal", logic_node_type_on_off)
        .out("Blinking Signal", logic_node_type_on_off);
    // Describes c_microprocessor_component_push_to_toggle, whose constructor adds one input and
    // one output. A port added there needs a line here at the same position, or the description no
    // longer fits the node.
    at(28, microprocessor_node_category_logical, "Push To Toggle",
       "An on/off switch that is toggled every time a new on signal is sent to its input.")
        .in("Toggle Signal", logic_node_type_on_off)
        .out("Internal State", logic_node_type_on_off);
    at(29, microprocessor_node_category_composite, "Composite Read (on/off)",
       "Reads the on/off value from a selected channel of a composite input.")
        .in("Composite Signal", logic_node_type_composite)
        .in("Start Channel", logic_node_type_number, true)
        .out("Read Value", logic_node_type_on_off);
    // Shares its display name with 41, as 32 does with 40, so a name does not identify a type and
    // lookups have to go by id. This entry and 32 are hidden later in the build, yet both remain
    // fully described at their index.
    at(30, microprocessor_node_category_composite, "Composite Write (on/off)",
       "Writes an on/off value to a selected channel of the composite input.")
        .in("Composite Signal", logic_node_type_composite)
        .in("Set Value", logic_node_type_on_off)
        .out("Modified Composite Signal", logic_node_type_composite);
    at(31, microprocessor_node_category_composite, "Composite Read (number)",
       "Reads the number value from a selected channel of a composite input.")
        .in("Composite Signal", logic_node_type_composite)
        .in("Start Channel", logic_node_type_number, true)
        .out("Read Value", logic_node_type_number);
    at(32, microprocessor_node_category_composite, "Composite Write (number)",
       "Writes a number value to a selected channel of the composite input.")
        .in("Composite Signal", logic_node_type_composite)
        .in("Set Value", logic_node_type_number)
        .out("Modified Composite Signal", logic_node_type_composite);
    at(33, microprocessor_node_category_property, "Property Toggle",
       "Adds a custom on/off toggle that will be seen on the microcontroller's property panel when placed on a vehicle.")
        .out("Toggle Value", logic_node_type_on_off);
    at(34, microprocessor_node_category_property, "Property Number",
       "Adds a custom number input that will be seen on the microcontroller's property panel when placed on a vehicle.")
        .out("Set Number", logic_node_type_number);
    at(35, microprocessor_node_category_arithmetic, "Delta",
       "Outputs the difference between the input and the input from the previous tick.")
        .in("Input Value", logic_node_type_number)
        .out("Delta Of Input Value", logic_node_type_number);
    // The variables run x, y, z, w, a, b, c, d and not alphabetically, so a is input 4 and d is
    // input 7. Entry 47 uses the same order with on/off ports.
    at(36, microprocessor_node_category_arithmetic, "f(x, y, z, w, a, b, c, d)",
       "Evaluates a mathematical expression with up to 8 input variables and outputs the result.")
        .in("x", logic_node_type_number)
        .in("y", logic_node_type_number)
        .in("z", logic_node_type_number)
        .in("w", logic_node_type_number)
        .in("a", logic_node_type_number)
        .in("b", logic_node_type_number)
        .in("c", logic_node_type_number)
        .in("d", logic_node_type_number)
        .out("f(x, y, z, w, a, b, c, d)", logic_node_type_number);
    at(37, microprocessor_node_category_control, "Up/Down Counter",
       "Has an internal value that will increase and decrease when receiving different signals.")
        .in("Up", logic_node_type_on_off)
        .in("Down", logic_node_type_on_off)
        .in("Reset", logic_node_type_on_off)
        .out("Value", logic_node_type_number);
    at(38, microprocessor_node_category_arithmetic, "Modulo (fmod)",
       "Outputs the modulo of input A by input B.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A % B", logic_node_type_number);
    // The gains are inputs 2 to 4 here, which moves Active to input 5; in the basic controller,
    // 23, it is input 2. Port indices therefore do not carry over from one controller to the
    // other.
    at(39, microprocessor_node_category_control, "PID Controller (Advanced)",
       "A PID controller with variable proportional, integral and derivative gains.")
        .in("Setpoint", logic_node_type_number)
        .in("Process Variable", logic_node_type_number)
        .in("Proportional Gain", logic_node_type_number)
        .in("Integral Gain", logic_node_type_number)
        .in("Derivative Gain", logic_node_type_number)
        .in("Active", logic_node_type_on_off)
        .out("Control Output", logic_node_type_number);
    // This entry and 41 differ in the kind of their 32 value inputs, while the start channel is a
    // number in both. The kind keywords are thus composite and number here, but composite, on/off
    // and number for 41.
    at(40, microprocessor_node_category_composite, "Composite Write (number)",
       "Writes up to 32 numbers to a composite link in a single logic tick. Only connected channels will be modified. The number of inputs and channel to begin writing at can be configured.")
        .wide_inputs(logic_node_type_number)
        .out("Modified Composite Signal", logic_node_type_composite);
    at(41, microprocessor_node_category_composite, "Composite Write (on/off)",
       "Writes up to 32 on/off signals to a composite link in a single logic tick. Only connected channels will be modified. The number of inputs and channel to begin writing at can be configured.")
        .wide_inputs(logic_node_type_on_off)
        .out("Modified Composite Signal", logic_node_type_composite);
    // Filed under arithmetic, although the comparisons 17 and 18 are under control: the category
    // is chosen per entry and not derived from the ports.
    at(42, microprocessor_node_category_arithmetic, "Equal",
       "Compares whether or not two numbers are equal within a set accuracy.")
        .in("A", logic_node_type_number)
        .in("B", logic_node_type_number)
        .out("A = B", logic_node_type_on_off);
    // Has no outputs, like 44, so the chain ends after the inputs and the keywords come from those
    // alone.
    at(43, microprocessor_node_category_property, "Tooltip Number",
       "Displays a number on this microcontroller's tooltip when it is looked at by the player on a spawned vehicle.")
        .in("Display Number", logic_node_type_number)
        .in("Is Error", logic_node_type_on_off);
    at(44, microprocessor_node_category_property, "Tooltip On/Off",
       "Displays an on/off signal on this microcontroller's tooltip when it is looked at by the player on a spawned vehicle.")
        .in("Display Signal", logic_node_type_on_off);
    at(45, microprocessor_node_category_arithmetic, "f(x)",
       "Evaluates a mathematical expression with 1 input variable and outputs the result.")
        .in("x", logic_node_type_number)
        .out("f(x)", logic_node_type_number);
    at(46, microprocessor_node_category_logical, "Boolean f(x,y,z,w)",
       "Evaluates a logical expression with up to 4 input variables and outputs the result.")
        .in("x", logic_node_type_on_off)
        .in("y", logic_node_type_on_off)
        .in("z", logic_node_type_on_off)
        .in("w", logic_node_type_on_off)
        .out("f(x,y,z,w)", logic_node_type_on_off);
    at(47, microprocessor_node_category_logical, "Boolean f(x,y,z,w,a,b,c,d)",
       "Evaluates a logical expression with up to 8 input variables and outputs the result.")
        .in("x", logic_node_type_on_off)
        .in("y", logic_node_type_on_off)
        .in("z", logic_node_type_on_off)
        .in("w", logic_node_type_on_off)
        .in("a", logic_node_type_on_off)
        .in("b", logic_node_type_on_off)
        .in("c", logic_node_type_on_off)
        .in("d", logic_node_type_on_off)
        .out("f(x,y,z,w,a,b,c,d)", logic_node_type_on_off);
    // The three choices in the text are the modes of c_microprocessor_component_pulse, whose mode
    // member starts as mode_off_to_on, the default named here. The mode is a property of the node
    // and so has no port. A change to that default has to be repeated in this text.
    at(48, microprocessor_node_category_logical, "Pulse (Toggle to Push)",
       "A switch that outputs a single tick pulse. It can be configured to pulse when being switched from off to on (default), on to off, or always when the input signal changes.")
        .in("Toggle Signal", logic_node_type_on_off)
        .out("Pulse", logic_node_type_on_off);
    // The timers 49 to 52 all begin with the enable signal at input 0 and the duration at input 1.
    // The two that keep their time until signalled, 51 and 52, add Reset at input 2.
    at(49, microprocessor_node_category_control, "Timer (TON)",
       "Variable input timer. Outputs an on signal when the timer reaches its duration. The timer will reset when off.")
        .in("Timer Enable", logic_node_type_on_off)
        .in("Duration", logic_node_type_number)
        .out("Timing Complete", logic_node_type_on_off);
    at(50, microprocessor_node_category_control, "Timer (TOF)",
       "Variable input timer. Outputs an on signal when the timer is less than its duration. The timer will reset when off.")
        .in("Timer Enable", logic_node_type_on_off)
        .in("Duration", logic_node_type_number)
        .out("Timing", logic_node_type_on_off);
    at(51, microprocessor_node_category_control, "Timer (RTO)",
       "Variable input timer. Outputs an on signal when the timer reaches its duration. The timer will not reset until it is signalled.")
        .in("Timer Enable", logic_node_type_on_off)
        .in("Duration", logic_node_type_number)
        .in("Reset", logic_node_type_on_off)
        .out("Timing Complete", logic_node_type_on_off);
    at(52, microprocessor_node_category_control, "Timer (RTF)",
       "Variable input timer. Outputs an on signal when the timer is less than its duration. The timer will not reset until it is signalled.")
        .in("Timer Enable", logic_node_type_on_off)
        .in("Duration", logic_node_type_number)
        .in("Reset", logic_node_type_on_off)
        .out("Timing", logic_node_type_on_off);
    // Repeats the layout of 22 with composite signals in place of numbers: the value for on at
    // input 0, the value for off at input 1. Entries 57 and 59 do the same for video and audio.
    at(53, microprocessor_node_category_composite, "Composite Switchbox",
       "Outputs the first input composite when receiving an on signal, and the second when receiving an off signal.")
        .in("First Signal (On)", logic_node_type_composite)
        .in("Second Signal (Off)", logic_node_type_composite)
        .in("Switch Signal", logic_node_type_on_off)
        .out("Switched Signal", logic_node_type_composite);
    at(54, microprocessor_node_category_composite, "Number To Composite Binary",
       "Converts a number (rounded) to binary and outputs the bits as composite on/off signals.")
        .in("Number To Convert", logic_node_type_number)
        .out("Binary Signal", logic_node_type_composite);
    at(55, microprocessor_node_category_composite, "Composite Binary To Number",
       "Reads the on/off signals of a composite link and encodes them in the bits of an output number.")
        .in("Signal To Convert", logic_node_type_composite)
        .out("Encoded Number", logic_node_type_number);
    // Data is port 0 and video port 1 on both sides. Each kind occurs twice but gives one keyword.
    at(56, microprocessor_node_category_composite, "Lua Script",
       "Runs a custom lua script for advanced logic and drawing to monitors.")
        .in("Data Input", logic_node_type_composite)
        .in("Video Input", logic_node_type_video)
        .out("Data Output", logic_node_type_composite)
        .out("Video Output", logic_node_type_video);
    at(57, microprocessor_node_category_composite, "Video Switchbox",
       "Outputs the first input video when receiving an on signal, and the second when receiving an off signal.")
        .in("Video 1 (On)", logic_node_type_video)
        .in("Video 2 (Off)", logic_node_type_video)
        .in("Switch Signal", logic_node_type_on_off)
        .out("Video Output", logic_node_type_video);
    // The one entry without ports. The returned builder is dropped unused, which loses nothing
    // because the fields were written before it was returned. The keyword pass finds no ports and
    // adds nothing.
    at(58, microprocessor_node_category_property, "Property Text",
       "Adds a custom text input that will be seen on the microcontroller's property panel when placed on a vehicle, for showing player-defined text within a lua script.");
    at(59, microprocessor_node_category_composite, "Audio Switchbox",
       "Outputs the first input audio when receiving an on signal, and the second when receiving an off signal.")
        .in("Audio 1 (On)", logic_node_type_audio)
        .in("Audio 2 (Off)", logic_node_type_audio)
        .in("Switch Signal", logic_node_type_on_off)
        .out("Audio Output", logic_node_type_audio);
}

// Appends without looking for duplicates, so a caller must not pass the same word twice for one
// entry.
void add_keyword(microprocessor_node_description& entry, const char* word)
{
    entry.keywords.push_back(mm_string(word));
}

// Each data kind of the entry's ports, inputs first, once, by its shown name.
void add_data_kind_keywords(microprocessor_node_description& entry)
{
    // One flag per kind, 0 to 8. The array is local, so every entry starts with all kinds unseen.
    bool seen[9] = {};
    auto note = [&](const microprocessor_node_port_description& port) {
        // The range test stands first so that it guards the array read: a type of 9 or more gets
        // no keyword instead of indexing past the end of seen.
        if (port.type >= 9 || seen[port.type])
            return;
        seen[port.type] = true;
        entry.keywords.push_back(logic_kind_get_name(int32_t(port.type)));
    };
    // For Timer (TON) the inputs give on/off, then number; its on/off output is already marked as
    // seen, so two keywords result.
    for (const microprocessor_node_port_description& port : entry.inputs)
        note(port);
    for (const microprocessor_node_port_description& port : entry.outputs)
        note(port);
}

} // namespace

// The order of the steps matters: sizing comes before fill, and the kind keywords come last
// because they are read off the finished ports. Since "function" is added before them, entry 10
// ends up with "function" followed by the name of the number kind.
microprocessor_node_catalogue microprocessor_node_catalogue_build()
{
    microprocessor_node_catalogue catalogue;
    // Creates elements 0 to 59, which fill then writes by index; without it the first write would
    // fall outside the table.
    catalogue.resize(microprocessor_node_type_count);
    fill(catalogue);
    // These are the expression nodes. Their names show only "f(...)" and their descriptions speak
    // of expressions, so the word "function" is found in no other field of theirs.
    for (uint32_t id : {10u, 36u, 45u, 46u, 47u})
        add_keyword(catalogue.data[id], "function");
    // The single-channel writers, replaced in the chooser by 40 and 41 of the same names.
    catalogue.data[30].hidden = true;
    catalogue.data[32].hidden = true;
    // Covers the hidden entries too, so 30 and 32 have keywords like the rest.
    for (uint32_t id = 0; id < catalogue.count; ++id)
        add_data_kind_keywords(catalogue.data[id]);
    return catalogue;
}

microprocessor_node_catalogue& microprocessor_node_catalogue_get()
{
    // Every caller gets this same object, so a change made through the returned reference is seen
    // by all of them. The kind names in its keywords stay in the language of the first call; after
    // a language change, microprocessor_node_catalogue_build gives a table with the new ones.
    static microprocessor_node_catalogue catalogue = microprocessor_node_catalogue_build();
    return catalogue;
}
