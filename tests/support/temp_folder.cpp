/*
 * Ties a uniquely named folder's life on disk to the object's own.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

test_temp_folder::test_temp_folder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tidehollow_test_XXXXXX";
    // mkdtemp rewrites the X's in place, so the pattern holds the real path only after the call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

test_temp_folder::~test_temp_folder()
{
    // With an error code, a failed delete is reported here and ignored rather than thrown from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string test_temp_folder::file(const std::string& name) const
{
    return m_path + "/" + name;
}
