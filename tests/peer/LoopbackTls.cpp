#include "peer/LoopbackTls.h"

#include "platform/base/RunConfig.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/Http.h"

#include <memory>
#include <optional>
#include <string>

namespace atlas::peer {

LoopbackTls::~LoopbackTls() {
    if (installed_) uninstall();
}

void LoopbackTls::install(Trust trust) {
    platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, ca_.caFile());
    if (trust == Trust::testOnly)
        platform::Http::setTransport(std::make_shared<platform::CurlTransport>(std::string()));
    else
        platform::Http::setTransport(std::make_shared<platform::CurlTransport>());
    installed_ = true;
}

void LoopbackTls::distrust() {
    platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, std::nullopt);
}

void LoopbackTls::uninstall() {
    platform::Http::setTransport(nullptr);
    distrust();
    installed_ = false;
}

} // namespace atlas::peer
