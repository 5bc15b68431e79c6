/*
 * Turns screen contents or a given picture into PNG or JPEG files. Requests wait as paths in one
 * queue shared by the whole process; processPending empties it and sends each path through
 * captureNow, which reads the screen and hands the picture to writeImage. That encodes before it
 * opens the file, so a picture that cannot be encoded leaves an existing file untouched. Nothing
 * here takes a lock, so calls belong on the thread that owns the GL context.
 */
#include "platform/gfx/Screenshot.h"

#include "platform/base/Log.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/ReadBack.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr int kJpegQuality = 92;

enum class Format { Png, Jpeg };

std::vector<std::string>& queue() {
    static std::vector<std::string> paths;
    return paths;
}

// Lower-cases the extension, so "a.PNG" gives Png. The lambda takes an unsigned char because
// tolower is undefined for negative values. A file named just ".png" counts as having no extension
// and gives nullopt.
std::optional<Format> formatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    return std::nullopt;
}

// A bare name such as "shot.png" has an empty parent, which stands for the current folder.
std::filesystem::path folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Writes the whole file; the reason (errno text) when it fails.
std::optional<std::string> writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::string(std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Keep errno before fclose, which may overwrite it.
    const int writeError = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close
    // after a good fwrite.
    const bool closed = std::fclose(file) == 0;
    if (!written) return std::string(std::strerror(writeError));
    if (!closed) return std::string(std::strerror(errno));
    return std::nullopt;
}

} // namespace

std::optional<std::string> Screenshot::checkTarget(const std::string& path) {
    if (path.empty()) return std::string("no file name given");
    if (!formatOf(path)) return std::string("the name must end in .png, .jpg or .jpeg");
    const std::filesystem::path folder = folderOf(path);
    std::error_code ec;
    // With the error_code overload a failed query does not throw; it gives a status that exists()
    // reports as false.
    const auto status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) return "the folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(status)) return folder.string() + " is not a folder";
    if (std::filesystem::is_directory(path, ec)) return path + " is a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

void Screenshot::capture(std::string path) {
    queue().push_back(std::move(path));
}

bool Screenshot::pending() {
    return !queue().empty();
}

void Screenshot::reset() {
    queue().clear();
}

bool Screenshot::writeImage(const std::string& path, const Image& image) {
    const auto format = formatOf(path);
    if (!format) {
        Log::error("Screenshot not written: " + path + ": the name must end in .png, .jpg or .jpeg");
        return false;
    }
    const std::vector<uint8_t> bytes =
        *format == Format::Png ? PngCodec::encode(image) : JpegCodec::encode(image, kJpegQuality);
    if (bytes.empty()) {
        Log::error("Screenshot not written: " + path + ": the picture could not be encoded");
        return false;
    }
    if (const auto why = writeBytes(path, bytes)) {
        Log::error("Screenshot not written: " + path + ": " + *why);
        return false;
    }
    return true;
}

bool Screenshot::captureNow(const std::string& path) {
    const Image image = ReadBack::readImage();
    if (image.empty()) {
        Log::error("Screenshot not written: " + path + ": no GL context to read the screen from");
        return false;
    }
    return writeImage(path, image);
}

bool Screenshot::processPending() {
    std::vector<std::string> paths;
    // Take the whole queue first, so it is empty even if writes fail, and a path queued meanwhile
    // waits for the next call.
    paths.swap(queue());
    bool ok = true;
    // captureNow stands left of &&, so a failure does not stop the later paths from being tried.
    for (const std::string& path : paths)
        ok = captureNow(path) && ok;
    return ok;
}

} // namespace platform
