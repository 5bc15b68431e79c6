#include "browser/BwFieldReader.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"

namespace KES::BROWSER_lib {

void BwFieldReader::Fail(const char* element, std::string_view why) {
    if (!ok_) return;
    ok_ = false;
    platform::Log::error(std::string("Browser document: <") + node_.name() + "><" + element + "> " +
                         std::string(why));
}

std::optional<std::string> BwFieldReader::Value(const char* element) {
    if (!ok_) return std::nullopt;
    const pugi::xml_node child = node_.child(element);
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

void BwFieldReader::Multi(const char* element, std::shared_ptr<TRANS_lib::TransHelper>& field) {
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
