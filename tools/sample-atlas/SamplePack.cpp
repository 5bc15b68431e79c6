/*
 * Packs content records and pages into one offline pack, and checks and writes such packs.
 * PackContent sends the records through the regular cache writer in a temporary data folder, reads
 * the two resulting cache files back and serialises them with the pages. The data folder is a
 * shared setting, so other code using it meanwhile would see the temporary one. CheckPack and
 * WriteWhole work on plain paths and do not touch that setting.
 */
#include "SamplePack.h"

#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"
#include "net/CacheWriter.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/storage/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace sample {
namespace {

namespace fs = std::filesystem;

// A fresh data folder for the cache files, removed with everything in it at the end of the run.
class ScratchFolder {
  public:
    // The old path is saved first, for the destructor to restore. mkdtemp writes the final name
    // into `pattern`; if it fails, `path_` stays empty and the data folder is unchanged.
    ScratchFolder() : previous_(platform::DataFolder::path()) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "sample-atlas-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        platform::DataFolder::setPath(path_);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        platform::DataFolder::setPath(previous_);
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }

  private:
    std::string previous_;
    std::string path_;
};

// A cache file read back through the cache's own file access (its paths are data-folder relative).
std::optional<Bytes> ReadBack(const std::string& path) {
    auto& disk = KES::CACHE_lib::Disk();
    const auto length = disk.length(path);
    if (!length) return std::nullopt;
    return disk.read(path, 0, *length);
}

} // namespace

platform::Result<Bytes> PackContent(const std::vector<ContentRecord>& records,
                                    const std::map<std::string, std::string>& pages) {
    using R = platform::Result<Bytes>;
    // Must outlive every cache call below; its destructor also cleans up on the early returns.
    ScratchFolder scratch;
    if (!scratch.ok()) return R::failure("no temporary folder for the cache files");
    for (const auto& r : records) {
        const Bytes text(r.text.begin(), r.text.end());
        KES::ENLACER_lib::ResourceInf resource(r.id);
        resource.DataHash = r.dataHash;
        if (!KES::CACHE_lib::WriteDataCache(resource, r.instruction, text))
            return R::failure("record " + r.id + " was not written to the cache");
    }
    // Both files are copied into memory here, before the folder goes.
    const auto dat = ReadBack(KES::CACHE_lib::DatPath());
    const auto inf = ReadBack(KES::CACHE_lib::InfPath());
    if (!dat || !inf)
        return R::failure("the cache files were not read back from " + platform::DataFolder::path());
    auto pack = KES::GV_packs::OFFMODE::Serialize(pages, *dat, *inf);
    if (!pack) return R::failure("the pack writer refused the content (a file too large for the pack)");
    return R::success(std::move(*pack));
}

platform::Result<bool> CheckPack(const std::string& path) {
    using R = platform::Result<bool>;
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure(path + ": no such pack");
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KES::GV_packs::OFFMODE pack;
    if (!pack.Deserialize(bytes, false)) return R::failure(path + ": not an offline pack");
    if (pack.PairsUrlFW.empty()) return R::failure(path + ": a pack without pages");
    return R::success(true);
}

platform::Result<bool> WriteWhole(const std::string& path, const Bytes& bytes) {
    using R = platform::Result<bool>;
    // Sits beside the target, so the rename stays within one file system; the process id keeps two
    // runs from sharing a partial file.
    const std::string temporary = path + ".partial." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out write errors still held back by the buffer. The
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return R::failure(path + ": the pack could not be written");
        }
    }
    std::error_code ec;
    // The rename replaces an existing pack in one step, so readers find the old file or the new
    // one, not half of one.
    fs::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return R::failure(path + ": " + ec.message());
    }
    return R::success(true);
}

} // namespace sample
