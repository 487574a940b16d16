/*
 * Checks how $[name] references in a text are replaced by the binding texts of the named actions.
 * The expansion takes only the text and asks the registered services for each name, so the fixture
 * registers its own services before each test and withdraws them afterwards. With nothing
 * registered, the same calls still answer, with empty texts and false.
 */
#include "engine/ui/ui_action_bindings.h"

#include "engine/ui/mm_ui_services.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// Two actions with fixed binding texts; "action_ui_select" is pad button 0 of pad 0.
class two_actions final : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override { return mm_string(id == 7 ? "seven" : ""); }
    bool get_action_binding_text(const mm_string& name, mm_string& text) const override
    {
        // An unknown name returns false and leaves the caller's text as it was.
        const auto found = m_bindings.find(name.c_str());
        if (found == m_bindings.end())
            return false;
        text.assign_c_string(found->second.c_str());
        return true;
    }
    bool is_action_pad_button(const mm_string& name, int32_t pad, uint32_t button) const override
    {
        return name.equals_c_string("action_ui_select") && pad == 0 && button == 0;
    }

private:
    std::map<std::string, std::string> m_bindings{{"action_ui_select", "pad a"}, {"action_ui_back", "esc"}};
};

class ui_action_bindings : public testing::Test
{
protected:
    void SetUp() override { ui_services_register(&m_services); }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { ui_services_register(nullptr); }

    two_actions m_services;
};

TEST_F(ui_action_bindings, references_become_the_binding_texts_of_their_actions)
{
    struct expansion
    {
        const char* text;
        const char* expanded;
    };
    // A caret anywhere in the name is dropped for the lookup and turns the result to upper case.
    // The first "]" closes a reference, one that is never closed stays as written, and an unknown
    // action leaves nothing, so "a " and " b" meet with two spaces.
    const expansion cases[] = {
        {"press $[action_ui_select] to go", "press pad a to go"},
        {"$[^action_ui_back]", "ESC"},
        {"$[action_^ui_back]!", "ESC!"},
        {"a $[action_nowhere] b", "a  b"},
        {"open $[action_ui_select", "open $[action_ui_select"},
        {"$[action_ui_select]$[action_ui_back]] $[", "pad aesc] $["},
        {"[$[action_ui_back]]", "[esc]"},
        {"no markers", "no markers"},
        {"", ""},
        {"$[]", ""},
    };
    for (const expansion& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(ui_expand_action_bindings(mm_string(c.text)).c_str(), c.expanded);
    }
    EXPECT_STREQ(ui_get_action_binding_text(mm_string("action_ui_select")).c_str(), "pad a");
    // Asked for directly, a name with carets in front finds no binding.
    EXPECT_STREQ(ui_get_action_binding_text(mm_string("^^action_ui_back")).c_str(), "");
}

TEST_F(ui_action_bindings, the_registered_services_answer_until_they_are_withdrawn)
{
    EXPECT_STREQ(ui_services().get_text(7).c_str(), "seven");
    EXPECT_TRUE(ui_services().is_action_pad_button(mm_string("action_ui_select"), 0, 0));

    // TearDown makes the same call again, so withdrawing twice has to be allowed.
    ui_services_register(nullptr);
    // Filled beforehand to show that a failed lookup does not touch its output.
    mm_string text("kept");
    EXPECT_FALSE(ui_services().get_action_binding_text(mm_string("action_ui_select"), text));
    EXPECT_STREQ(text.c_str(), "kept");
    EXPECT_STREQ(ui_services().get_text(7).c_str(), "");
    EXPECT_FALSE(ui_services().is_action_pad_button(mm_string("action_ui_select"), 0, 0));
    EXPECT_STREQ(ui_expand_action_bindings(mm_string("x $[action_ui_select] y")).c_str(), "x  y");
}

} // namespace
