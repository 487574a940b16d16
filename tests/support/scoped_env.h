#pragma once

#include <optional>
#include <string>

// Sets an environment variable for the life of the object and then puts back what was
// there before (or removes it).
class test_scoped_env
{
public:
    test_scoped_env(const char* name, const std::string& value);
    ~test_scoped_env();
    test_scoped_env(const test_scoped_env&) = delete;
    test_scoped_env& operator=(const test_scoped_env&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
