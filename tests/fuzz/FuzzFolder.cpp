/*
 * Gives a fuzz program one scratch folder for its whole run. A static object makes it on first use
 * and removes it when it is destroyed, and writing a name again replaces that file.
 */
#include "FuzzFolder.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace atlas::fuzz {

namespace {
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp fills in the final X letters in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

const std::filesystem::path& fuzzFolder() {
    static Folder folder;
    return folder.path;
}

std::string writeFuzzFile(const std::string& name, std::span<const uint8_t> bytes) {
    const auto path = fuzzFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

} // namespace atlas::fuzz
