// AES decryption of arbitrary bytes under the test keys and under a key from the input, and the
// reading of protected request fields as the server reads them: arbitrary queries, and fields
// protected from an arbitrary value under an arbitrary request key.
#include "FuzzInput.h"

#include "core/EncAes.h"
#include "core/EncFieldProtection.h"
#include "peer/PeerKeys.h"
#include "peer/ProtocolCodec.h"
#include "support/system/TestSecrets.h"

namespace E = KES::ENC_lib;

namespace {

const atlas::peer::PeerKeys& keys() {
    static const auto held = atlas::peer::PeerKeys::fromRunConfig();
    return held;
}

void protectAndRead(const std::string& rkey, const std::string& value) {
    for (bool disabled : {false, true}) {
        const auto field = E::ProtectField("Instruction", value, rkey, disabled);
        if (field.value.empty()) continue;
        std::string query = field.name + "=" + field.value + "&RKey=" + rkey + "&EncV2=1&";
        if (disabled) query += "EncDis=1&";
        atlas::peer::ProtocolCodec::decodeFields(query, keys());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    atlas::fuzz::quietLog();
    atlas::test::installTestSecrets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto text = atlas::fuzz::textOf(data, size);
    // Only that nothing crashes counts here, not the results.
    static_cast<void>(E::desencriptar_autokey(E::Bytes(data, data + size)));
    static_cast<void>(E::FromToBase64AndDecrypt(text));
    atlas::peer::ProtocolCodec::decodeFields(text, keys());
    const auto parts = atlas::fuzz::splitInTwo(atlas::fuzz::bytesOf(data, size));
    const std::string key(parts.first.begin(), parts.first.end());
    static_cast<void>(E::desencriptar(parts.second, key));
    protectAndRead(key, std::string(parts.second.begin(), parts.second.end()));
    return 0;
}
