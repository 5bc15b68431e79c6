#include "app/Options.h"

#include <charconv>

namespace atlas {

const char* UsageText() {
    return "usage: atlas [--headless] [--frames N] [--screenshot FILE] [--input-script FILE]\n"
           "             [--data-dir DIR] [--config FILE] [--offline]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.config)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace atlas
