/*
 * Turns an encoded query or form body back into named clear values. The text is split into items,
 * the clear fields are read in a first pass, and a table from digest to name is built for the
 * request key found there. A second pass then opens each protected value and verifies its check
 * prefix. Failures are noted as problem texts and decoding goes on with the next field, except
 * that without a usable request key no field is read.
 */
#include "peer/ProtocolCodec.h"

#include "core/AesCbc.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "peer/KnownFieldNames.h"

#include <map>

namespace atlas::peer {
namespace {

struct QueryItem {
    std::string name;
    std::string value;
    // True for an item without an equals sign, which is taken as the cache token.
    bool bare = false;
};

// Splits before unescaping, so an escaped ampersand or equals sign inside a value does not cut it.
// Empty items are dropped: "a=1&&tok&" gives a=1 and the bare item tok.
std::vector<QueryItem> splitItems(std::string_view encoded) {
    std::vector<QueryItem> items;
    std::size_t start = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string_view::npos) end = encoded.size();
        const std::string_view item = encoded.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        // Only the first equals sign separates, so Base64 padding at the end of a value stays in
        // the value.
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            items.push_back({ProtocolCodec::unescape(item), {}, true});
        else
            items.push_back({ProtocolCodec::unescape(item.substr(0, equals)),
                             ProtocolCodec::unescape(item.substr(equals + 1)), false});
    }
    return items;
}

bool isClearField(const std::string& name) {
    return name == "RKey" || name == "EncV2" || name == "EncDis";
}

// With repeated items the first RKey is kept, while the last EncV2, EncDis and bare token win.
void readClearFields(const std::vector<QueryItem>& items, DecodedRequest& request) {
    for (const QueryItem& item : items) {
        if (item.bare) {
            request.hasCacheToken = true;
            request.cacheToken = item.name;
        } else if (item.name == "RKey" && !request.hasRKey) {
            request.hasRKey = true;
            request.rkey = item.value;
        } else if (item.name == "EncV2") {
            request.encV2 = item.value == "1";
        } else if (item.name == "EncDis") {
            request.encDis = item.value == "1";
        }
    }
}

// A digest cannot be reversed, so every candidate name is digested with this request's key and
// looked up by the result. The table holds for one rkey only.
std::map<std::string, std::string> namesByDigest(const std::string& rkey,
                                                 const std::vector<std::string>& extraNames) {
    std::map<std::string, std::string> byDigest;
    auto add = [&](const std::string& name) {
        // emplace keeps the first entry, so on equal digests a known name wins over an extra one.
        byDigest.emplace(ProtocolCodec::protectedName(name, rkey), name);
    };
    for (const auto& name : knownFieldNames())
        add(name);
    for (const auto& name : extraNames)
        add(name);
    return byDigest;
}

// The checked value ("abcd" + value) of one protected value, or a problem.
bool openValue(const std::string& sent, const DecodedRequest& request, const PeerKeys& keys,
               std::string& checked, std::string& problem) {
    auto bytes = KES::ENC_lib::Base64Decode(sent);
    if (!bytes) {
        problem = "value is not Base64";
        return false;
    }
    // With EncDis set the value is only Base64, so the decoded bytes already are the check and the
    // value.
    if (request.encDis) {
        checked.assign(bytes.value.begin(), bytes.value.end());
        return true;
    }
    // 16 characters of the field key and 16 of the request key make a 32-character AES key.
    // decodeFields has already made sure that rkey is long enough.
    const std::string key = keys.fieldKey.substr(0, 16) + request.rkey.substr(0, 16);
    auto plain = KES::ENC_lib::AesCbc::decrypt(bytes.value.data(), bytes.value.size(), key, keys.defaultIV);
    if (!plain) {
        problem = "value does not decrypt: " + plain.error;
        return false;
    }
    checked.assign(plain.value.begin(), plain.value.end());
    return true;
}

DecodedField readField(const QueryItem& item, const DecodedRequest& request, const PeerKeys& keys,
                       const std::map<std::string, std::string>& byDigest) {
    DecodedField field;
    field.protectedName = item.name;
    const auto named = byDigest.find(item.name);
    if (named != byDigest.end()) field.name = named->second;
    std::string checked;
    if (!openValue(item.value, request, keys, checked, field.problem)) return field;
    // Exactly four characters pass: that is a check followed by an empty value.
    if (checked.size() < 4) {
        field.problem = "value shorter than its check";
        return field;
    }
    // For "abcdHello" the check is "abcd" and the value "Hello". The value is stored even when the
    // check fails, so a test can still look at it.
    field.value = checked.substr(4);
    field.checkOk = KES::ENC_lib::Md0Sum(request.rkey + field.value).substr(0, 4) == checked.substr(0, 4);
    if (!field.checkOk) field.problem = "check prefix does not match";
    // An unknown name is reported only when nothing else went wrong, so it does not hide a failed
    // check.
    if (field.name.empty() && field.problem.empty()) field.problem = "no known name has this digest";
    return field;
}

} // namespace

DecodedRequest ProtocolCodec::decodeFields(std::string_view encoded, const PeerKeys& keys,
                                           const std::vector<std::string>& extraNames) {
    DecodedRequest request;
    request.endsWithAmpersand = !encoded.empty() && encoded.back() == '&';
    const std::vector<QueryItem> items = splitItems(encoded);
    // Needs its own pass over all items, because RKey may come after the fields that depend on it.
    readClearFields(items, request);
    if (!request.hasRKey || request.rkey.size() < 16) {
        request.problems.push_back(request.hasRKey ? "RKey shorter than 16 characters" : "no RKey");
        return request;
    }
    const auto byDigest = namesByDigest(request.rkey, extraNames);
    for (const QueryItem& item : items) {
        if (item.bare || isClearField(item.name)) continue;
        DecodedField field = readField(item, request, keys, byDigest);
        if (!field.problem.empty())
            request.problems.push_back("field " + item.name + " (" + field.name + "): " + field.problem);
        // A field with a problem is kept as well, in the order sent.
        request.fields.push_back(std::move(field));
    }
    return request;
}

DecodedRequest ProtocolCodec::decode(const PeerRequest& request, const PeerKeys& keys,
                                     const std::vector<std::string>& extraNames) {
    // Every method other than exactly "POST" is read from the query.
    return decodeFields(request.method == "POST" ? std::string_view(request.body)
                                                 : std::string_view(request.query),
                        keys, extraNames);
}

std::string ProtocolCodec::protectedName(std::string_view name, std::string_view rkey) {
    std::string text(name);
    text += rkey;
    // The name comes before the key in the digested text; the other order would give different
    // digests.
    return KES::ENC_lib::Md5Sum(text).substr(0, 8);
}

std::string ProtocolCodec::unescape(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // A Base64 plus sign must therefore arrive as "%2B", or it turns into a space.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // For "%2B" this is 2 * 16 + 11 = 43, the plus sign. A percent sign without two hex
            // digits after it falls through and is copied.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace atlas::peer
