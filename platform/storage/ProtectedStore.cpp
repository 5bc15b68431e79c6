/*
 * Keeps secret key and value pairs in a map and mirrors them to one sealed file. The public
 * lookups and changes first call ensureLoaded, which reads the file, fetches the key, opens the
 * box and decodes the pairs. A change goes the other way: the whole map is encoded, sealed and
 * written as a new file, so its cost grows with the store. The key stays in memory once loaded.
 */
#include "platform/storage/ProtectedStore.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SealedBox.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

namespace platform {
namespace {
constexpr mode_t kPrivate = 0600;

// Holds the run's store behind a pointer, so that resetInstance can destroy it and instance can
// build another.
std::unique_ptr<ProtectedStore>& runStore() {
    static std::unique_ptr<ProtectedStore> store;
    return store;
}

// Lowest byte first: 300 becomes 44, 1, 0, 0.
void putLength(std::string& out, std::size_t n) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

// Takes one length and its bytes off the front of `in`. On false, `in` may already have moved past
// the length, so the caller must give up on the whole input.
bool takeField(std::string_view& in, std::string& field) {
    if (in.size() < 4) return false;
    std::size_t n = 0;
    // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    // The length comes from the data, so it is checked against what is left before anything is
    // copied.
    if (in.size() < n) return false;
    field.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

// Pairs as length-prefixed key and value, lengths 32-bit little-endian.
std::string encode(const std::map<std::string, std::string, std::less<>>& values) {
    std::string out;
    // The single pair "a" and "xy" takes 4 + 1 + 4 + 2 = 11 bytes.
    for (const auto& [key, value] : values) {
        putLength(out, key.size());
        out += key;
        putLength(out, value.size());
        out += value;
    }
    return out;
}

// Empty input is a valid empty store; nullopt means a field was cut short. If a key occurs twice,
// the last value wins.
std::optional<std::map<std::string, std::string, std::less<>>> decode(std::string_view in) {
    std::map<std::string, std::string, std::less<>> values;
    std::string key;
    std::string value;
    while (!in.empty()) {
        if (!takeField(in, key) || !takeField(in, value)) return std::nullopt;
        values.insert_or_assign(key, value);
    }
    OPENSSL_cleanse(value.data(), value.size());
    return values;
}

// Narrows a file that others can read back to the owner.
void keepPrivate(const std::string& path) {
    struct stat info {};
    // The mask 077 covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0
    // and is left alone.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        Log::warning("Protected store: " + path + " was readable by others; narrowed to the owner");
        ::chmod(path.c_str(), kPrivate);
    }
}
} // namespace

ProtectedStore::ProtectedStore(std::string folder) : folder_(std::move(folder)) {}

// OPENSSL_cleanse is used because a plain memset just before the memory is freed may be optimised
// away.
ProtectedStore::~ProtectedStore() {
    OPENSSL_cleanse(key_.data(), key_.size());
    for (auto& entry : values_)
        OPENSSL_cleanse(entry.second.data(), entry.second.size());
}

ProtectedStore& ProtectedStore::instance() {
    auto& store = runStore();
    // The folder is copied into the store, so a later change of data folder takes effect only
    // after resetInstance. That call also ends references handed out here.
    if (!store) store = std::make_unique<ProtectedStore>(DataFolder::path());
    return *store;
}

void ProtectedStore::resetInstance() {
    runStore().reset();
}

bool ProtectedStore::has(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

std::string ProtectedStore::getString(std::string_view key, std::string_view defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

bool ProtectedStore::setString(std::string_view key, std::string_view value) {
    ensureLoaded();
    // Memory changes before the disk, which is why the value stays readable when write fails.
    values_.insert_or_assign(std::string(key), std::string(value));
    return write();
}

bool ProtectedStore::deleteKey(std::string_view key) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    // Wiped before erase, which would free the bytes as they are.
    OPENSSL_cleanse(it->second.data(), it->second.size());
    values_.erase(it);
    return write();
}

void ProtectedStore::ensureLoaded() {
    if (loaded_) return;
    // Set before the attempt, so the files are read at most once, even when loading fails.
    loaded_ = true;
    const std::string path = folder_ + "/" + kFileName;
    // No file is the normal state of a new install, so there is no warning.
    if (!Files::isFile(path)) return;
    keepPrivate(path);
    auto box = Files::readAll(path);
    std::optional<std::string> plain;
    // Reading must not create a key: a fresh one could not open an existing box.
    if (box && loadKey(false)) plain = SealedBox::open(key_, *box);
    auto values = plain ? decode(*plain) : std::nullopt;
    if (plain) OPENSSL_cleanse(plain->data(), plain->size());
    if (!values) {
        Log::warning("Protected store: " + path +
                     " cannot be read (damaged, altered or its key is gone); it counts as empty");
        return;
    }
    values_ = std::move(*values);
}

// Returns at once when the key is in memory, else reads the key file. With `create`, a missing or
// unusable key file is replaced by a new key; a box sealed under the former key can then no longer
// be opened.
bool ProtectedStore::loadKey(bool create) {
    if (!key_.empty()) return true;
    const std::string path = folder_ + "/" + kKeyFileName;
    if (Files::isFile(path)) {
        keepPrivate(path);
        auto bytes = Files::readAll(path);
        if (bytes && bytes->size() == SealedBox::kKeySize) {
            key_.assign(bytes->begin(), bytes->end());
            OPENSSL_cleanse(bytes->data(), bytes->size());
            return true;
        }
        Log::warning("Protected store: the key file " + path + " is damaged");
    }
    if (!create) return false;
    auto fresh = SealedBox::makeKey();
    // The key must be on disk before anything is sealed with it, or the next run could not open
    // the box. key_ is therefore set only after this succeeds.
    if (!fresh || !Files::writeWhole(path, *fresh, kPrivate)) return false;
    key_ = std::move(*fresh);
    return true;
}

bool ProtectedStore::write() {
    const std::string path = folder_ + "/" + kFileName;
    std::string plain = encode(values_);
    std::optional<Bytes> box = loadKey(true) ? SealedBox::seal(key_, plain) : std::nullopt;
    // The encoded text holds all the values, so it is wiped whether or not sealing worked.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (box && Files::writeWhole(path, std::span<const std::uint8_t>(*box), kPrivate)) return true;
    Log::error("Protected store: cannot write " + path + "; the change holds for this run only");
    return false;
}

} // namespace platform
