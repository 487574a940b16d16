// Writes a file's bytes, compressed, into a C++ source that returns them: the size as a
// little-endian u32, then one zlib stream. Programs embed data this way that they must
// have even without their data folder.
//
//   blob_source_writer <input file> <output .cpp> <header to include> <function name>

#include "engine/foundation/compression/mm_zlib.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: blob_source_writer <input> <output.cpp> <header> <function>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
    {
        std::fprintf(stderr, "blob_source_writer: %s cannot be read\n", argv[1]);
        return 1;
    }
    mm_byte_buffer blob;
    if (data.size() > UINT32_MAX ||
        !zlib_compress_after_header(data.data(), uint32_t(data.size()), 4, blob))
    {
        std::fprintf(stderr, "blob_source_writer: %s cannot be compressed\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < 4; ++i)
        blob.data[i] = uint8_t(uint32_t(data.size()) >> (8 * i));

    std::string text = "// Written by blob_source_writer from " + std::filesystem::path(argv[1]).filename().string() +
                       ".\n#include \"" + argv[3] + "\"\n\nnamespace\n{\n\nconst uint8_t blob_source_bytes[] = {";
    for (uint32_t i = 0; i < blob.size; ++i)
    {
        if (i % 24 == 0)
            text += "\n   ";
        text += " " + std::to_string(blob.data[i]) + ",";
    }
    text += "\n};\n\n} // namespace\n\nstd::span<const uint8_t> " + std::string(argv[4]) +
            "()\n{\n    return blob_source_bytes;\n}\n";

    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out.parent_path());
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        if (!stream)
        {
            std::fprintf(stderr, "blob_source_writer: %s cannot be written\n", temporary.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(temporary, out);
    return 0;
}
