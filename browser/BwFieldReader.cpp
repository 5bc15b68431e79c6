/*
 * Indexes an element's children once, then looks up, decodes and converts one value per call. The
 * typed readers all go through Value, which yields nothing after the first failure, so a caller
 * can read every field in a row and check ok() once at the end. A missing child is not a failure.
 */
#include "browser/BwFieldReader.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <cstring>

namespace KES::BROWSER_lib {
namespace {

// The name's first eight characters (fewer for a shorter name); names that share them are told
// apart by the whole name.
std::uint64_t KeyOf(const char* name) {
    // The first character takes the lowest byte: "id" gives 0x6469. The cast to unsigned char
    // keeps a byte above 0x7F from spreading its sign into the higher ones.
    std::uint64_t key = 0;
    for (std::size_t n = 0; n < 8 && name[n] != '\0'; ++n)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[n])) << (8 * n);
    return key;
}

} // namespace

BwFieldReader::BwFieldReader(const pugi::xml_node& node) : node_(node) {
    children_.reserve(32); // an item has some twenty values
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        children_.push_back({KeyOf(child.name()), child});
}

// The whole-name check is needed: group_img_id and group_img_points share their first eight
// characters and so have equal keys.
pugi::xml_node BwFieldReader::Child(const char* element) const {
    const std::uint64_t key = KeyOf(element);
    for (const Named& c : children_)
        if (c.key == key && std::strcmp(c.node.name(), element) == 0) return c.node;
    return {};
}

void BwFieldReader::Fail(const char* element, std::string_view why) {
    if (!ok_) return;
    ok_ = false;
    platform::Log::error(std::string("Browser document: <") + node_.name() + "><" + element + "> " +
                         std::string(why));
}

std::optional<std::string> BwFieldReader::Value(const char* element) {
    if (!ok_) return std::nullopt;
    const pugi::xml_node child = Child(element);
    if (!child) return std::nullopt;
    auto decoded = ENC_lib::Base64ToUTF8(child.text().get());
    if (!decoded.ok()) {
        Fail(element, "is not Base64");
        return std::nullopt;
    }
    return std::move(decoded.value);
}

void BwFieldReader::Text(const char* element, std::string& field) {
    field = Value(element).value_or("");
}

// A text held elsewhere is replaced and not cleared, since clearing it would change what the other
// holders see.
void BwFieldReader::Multi(const char* element, std::shared_ptr<TRANS_lib::TransHelper>& field) {
    // A fresh text; one that nothing else holds is cleared in place.
    if (field && field.use_count() == 1)
        *field = TRANS_lib::TransHelper();
    else
        field = std::make_shared<TRANS_lib::TransHelper>();
    if (auto v = Value(element)) field->FullMsg(std::move(*v));
}

void BwFieldReader::Flag(const char* element, bool& field) {
    field = false;
    if (auto v = Value(element)) {
        auto b = NumberText::ParseBool(*v);
        if (b.ok())
            field = b.value;
        else
            Fail(element, "is not a flag");
    }
}

void BwFieldReader::Integer(const char* element, int& field) {
    field = 0;
    if (auto v = Value(element)) {
        auto n = NumberText::ParseInt(*v);
        if (n.ok())
            field = n.value;
        else
            Fail(element, "is not an integer");
    }
}

// Unlike Flag and Integer, leaves the field untouched when the value is missing, so a default set
// beforehand survives.
void BwFieldReader::Number(const char* element, float& field) {
    if (auto v = Value(element)) {
        auto n = NumberText::ParseFloat(*v);
        if (n.ok())
            field = n.value;
        else
            Fail(element, "is not a number");
    }
}

} // namespace KES::BROWSER_lib
