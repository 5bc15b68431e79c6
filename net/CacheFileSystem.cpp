/*
 * Carries the cache's file operations to the platform's files, turning each cache path into a
 * relative one on the way. Callers reach the operations through Disk(), which returns the one
 * shared object that SetFileSystem can exchange. Since the operations are virtual, a replacement
 * may override some of them and inherit the rest.
 */
#include "net/CacheFileSystem.h"

#include "platform/storage/Files.h"

#include <string>

namespace KES::CACHE_lib {
namespace {

// "/cache.inf" -> "cache.inf"; the folder itself ("/" or "") -> ".".
std::string Local(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    return path.empty() ? std::string(".") : std::string(path);
}

// Built on first use, so it is ready even for a call made during static initialisation. The
// pointer is returned by reference because SetFileSystem assigns through it.
std::shared_ptr<CacheFileSystem>& Installed() {
    static std::shared_ptr<CacheFileSystem> fileSystem = std::make_shared<CacheFileSystem>();
    return fileSystem;
}

} // namespace

bool CacheFileSystem::fileExists(std::string_view path) {
    return platform::Files::isFile(Local(path));
}

bool CacheFileSystem::directoryExists(std::string_view path) {
    return platform::Files::isDirectory(Local(path));
}

bool CacheFileSystem::createDirectory(std::string_view path) {
    return platform::Files::createDirectories(Local(path));
}

std::optional<ENC_lib::Bytes> CacheFileSystem::read(std::string_view path, std::int64_t offset,
                                                    std::int64_t count) {
    return platform::Files::readRange(Local(path), offset, count);
}

bool CacheFileSystem::writeWhole(std::string_view path, std::span<const std::uint8_t> data) {
    return platform::Files::writeWhole(Local(path), data);
}

bool CacheFileSystem::writeAt(std::string_view path, std::int64_t offset,
                              std::span<const std::uint8_t> data) {
    return platform::Files::writeAt(Local(path), offset, data);
}

bool CacheFileSystem::append(std::string_view path, std::span<const std::uint8_t> data) {
    return platform::Files::append(Local(path), data);
}

bool CacheFileSystem::remove(std::string_view path) {
    return platform::Files::remove(Local(path));
}

std::optional<std::int64_t> CacheFileSystem::length(std::string_view path) {
    return platform::Files::length(Local(path));
}

CacheFileSystem& Disk() {
    return *Installed();
}

void SetFileSystem(std::shared_ptr<CacheFileSystem> fileSystem) {
    // The former object is destroyed here unless someone else still shares it, so a reference
    // obtained from Disk() must not be kept across this call.
    Installed() = fileSystem ? std::move(fileSystem) : std::make_shared<CacheFileSystem>();
}

} // namespace KES::CACHE_lib
