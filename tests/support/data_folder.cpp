/*
 * Writes files into a test's own data folder, or links in folders from the previous one.
 */
#include "support/data_folder.h"

#include "support/test_files.h"

#include "engine/foundation/files/mm_data_directory.h"

#include <filesystem>

std::string test_data_folder::put(const std::string& relative, const std::string& bytes) const
{
    std::string full = m_folder.file(relative);
    test_write_file(full, bytes);
    return full;
}

// Initialises m_previous, declared before m_env so that it runs before the redirect; otherwise
// links would point back here.
std::string test_data_folder::test_current_data_folder()
{
    return data_directory().c_str();
}

void test_data_folder::link_previous(const std::string& relative) const
{
    std::filesystem::create_directory_symlink(std::filesystem::path(m_previous) / relative, m_folder.file(relative));
}
