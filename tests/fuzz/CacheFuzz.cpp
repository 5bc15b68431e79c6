// The cache index built from arbitrary cache.inf and cache.dat bytes (the input's two parts), then
// reads, a delete and a write of the items that a fuzz input can name.
#include "FuzzInput.h"

#include "core/GV.h"
#include "net/CacheLib.h"
#include "support/system/FreshGlobals.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace C = KES::CACHE_lib;
using KES::ENC_lib::Bytes;
using KES::ENLACER_lib::ResourceInf;

namespace {

// The cache files in memory: no disk traffic, and nothing left behind between inputs.
class MemoryFiles : public C::CacheFileSystem {
  public:
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Bytes, std::less<>> files;

    bool fileExists(std::string_view path) override { return files.find(path) != files.end(); }
    bool directoryExists(std::string_view) override { return true; }
    bool createDirectory(std::string_view) override { return true; }
    // A count of 0 reads to the end of the file. Other reads are cut to what is there: 5 bytes
    // from offset 8 of a 10 byte file give the last 2, and an offset past the end gives empty
    // bytes, not a failure.
    std::optional<Bytes> read(std::string_view path, std::int64_t offset, std::int64_t count) override {
        auto it = files.find(path);
        if (it == files.end() || offset < 0 || count < 0) return std::nullopt;
        const auto& file = it->second;
        const auto from = std::min<std::size_t>(static_cast<std::size_t>(offset), file.size());
        // The count is compared with the bytes left rather than added to the offset first, so a
        // huge count from a broken index cannot overflow.
        auto to = count == 0
                      ? file.size()
                      : from + std::min<std::size_t>(static_cast<std::size_t>(count), file.size() - from);
        return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
                     file.begin() + static_cast<std::ptrdiff_t>(to));
    }
    bool writeWhole(std::string_view path, std::span<const std::uint8_t> data) override {
        files[std::string(path)] = Bytes(data.begin(), data.end());
        return true;
    }
    bool writeAt(std::string_view path, std::int64_t offset, std::span<const std::uint8_t> data) override {
        // Offsets can come from the arbitrary index bytes. The limit of 64 MiB keeps one such
        // offset from growing the file until memory runs out.
        if (offset < 0 || offset > (std::int64_t{1} << 26)) return false;
        auto& file = files[std::string(path)];
        const auto at = static_cast<std::size_t>(offset);
        // The file grows but never shrinks here, and a gap is filled with zeros: 2 bytes written
        // at 5 into a 3 byte file make it 7 long, with zeros at 3 and 4.
        if (file.size() < at + data.size()) file.resize(at + data.size());
        std::copy(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    bool append(std::string_view path, std::span<const std::uint8_t> data) override {
        // A missing file is created empty by the lookup, so the first append also makes it.
        auto& file = files[std::string(path)];
        file.insert(file.end(), data.begin(), data.end());
        return true;
    }
    bool remove(std::string_view path) override { return files.erase(std::string(path)) > 0; }
    std::optional<std::int64_t> length(std::string_view path) override {
        auto it = files.find(path);
        // A missing file has no length, which differs from the 0 of an empty one.
        if (it == files.end()) return std::nullopt;
        return static_cast<std::int64_t>(it->second.size());
    }
};

// Made once by the initializer and shared with the cache library, then emptied for each input.
std::shared_ptr<MemoryFiles> memory;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    atlas::test::resetGlobals();
    atlas::fuzz::quietLog();
    memory = std::make_shared<MemoryFiles>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parts = atlas::fuzz::splitInTwo(atlas::fuzz::bytesOf(data, size));
    // The order matters: the state of the previous input goes first, then the files are put in
    // place, and only then is the index built from them.
    C::ResetStatics();
    C::SetFileSystem(memory);
    memory->files.clear();
    memory->files[C::InfPath()] = parts.first;
    memory->files[C::DatPath()] = parts.second;
    C::VolatilCache_Prepare();
    for (const char* item : {"a", "b", "c"})
        C::ReadDataCache(ResourceInf(item));
    // The delete comes before the write, so the write also meets an index that may have just lost
    // a record.
    C::DeleteResource(ResourceInf("b"));
    // A data hash that no stored record has, so that the bytes are written.
    ResourceInf replaced("a");
    replaced.DataHash = "bmV3IGJ5dGVzIG9mIGE=";
    const Bytes payload = {'n', 'e', 'w'};
    // A refused write is a valid outcome on a broken index, so only one that reports success is
    // held to its promise.
    if (C::WriteDataCache(replaced, KES::ENLACER_lib::ATLAS_Instruction::DownloadMESH, payload)) {
        // A successful write is what the next run's index serves.
        C::VolatilCache_Prepare();
        // The item is asked for by name alone, so the new bytes must be found through the rebuilt
        // index.
        if (C::ReadDataCache(ResourceInf("a")) != payload) std::abort();
    }
    return 0;
}
