#pragma once
// The hosting web page, seen from the system: functions of the page called by name, with at
// most one text. Outside a web page there is no page, and the null bridge drops every call.
#include <string_view>

namespace KES {

class WebPageBridge {
  public:
    virtual ~WebPageBridge() = default;
    virtual void Call(std::string_view function) = 0;
    virtual void Call(std::string_view function, std::string_view argument) = 0;
};

class NullWebPageBridge final : public WebPageBridge {
  public:
    void Call(std::string_view) override {}
    void Call(std::string_view, std::string_view) override {}
};

} // namespace KES
