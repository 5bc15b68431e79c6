/*
 * Puts a capture's bytes on disk and reports the outcome both in the log and in the returned
 * Result, so a caller that drops the Result still leaves a trace.
 */
#include "render/CaptureFiles.h"

#include "platform/base/Log.h"
#include "platform/storage/Files.h"

#include <filesystem>
#include <system_error>

namespace KES::CAPTURE_lib {

platform::Result<std::string> WriteCapture(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so there is nothing to make. The error code form reports a
    // failure through ec instead of throwing; a folder that already exists is no error.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        platform::Log::error("Capture not written: " + path + ": cannot make its folder: " + ec.message());
        return platform::Result<std::string>::failure("cannot make the folder " + folder.string());
    }
    if (!platform::Files::writeWhole(path, bytes)) {
        platform::Log::error("Capture not written: " + path);
        return platform::Result<std::string>::failure("cannot write " + path);
    }
    platform::Log::message(path);
    return platform::Result<std::string>::success(path);
}

} // namespace KES::CAPTURE_lib
