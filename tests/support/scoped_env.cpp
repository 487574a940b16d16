/*
 * Keeps the earlier value as an optional, so a variable that was set but empty is restored, not
 * removed.
 */
#include "support/scoped_env.h"

#include <cstdlib>

test_scoped_env::test_scoped_env(const char* name, const std::string& value) : m_name(name)
{
    if (const char* previous = std::getenv(name))
        m_previous = previous;
    ::setenv(name, value.c_str(), 1);
}

test_scoped_env::~test_scoped_env()
{
    if (m_previous)
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}
