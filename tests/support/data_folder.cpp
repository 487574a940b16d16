#include "support/data_folder.h"

#include "support/test_files.h"

std::string test_data_folder::put(const std::string& relative, const std::string& bytes) const
{
    std::string full = m_folder.file(relative);
    test_write_file(full, bytes);
    return full;
}
