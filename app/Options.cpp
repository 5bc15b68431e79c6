/*
 * Turns the arguments into an Options value in one pass from left to right, and holds the usage
 * text. A plain flag sets a bool, while an option with a value also consumes the argument after
 * it. The first bad argument ends the pass with its reason, so the caller gets either complete
 * options or an error. File and folder names are stored as given and not opened here.
 */
#include "app/Options.h"

#include <charconv>

namespace atlas {

const char* UsageText() {
    return "usage: atlas [options]\n"
           "  --headless           run without a window (also when there is no display)\n"
           "  --frames N           stop after N frames (headless default: 300, or the input script's "
           "length)\n"
           "  --fixed-step         advance every frame by exactly 1/64 s instead of the measured time\n"
           "  --screenshot FILE    write the last frame to FILE (.png, .jpg or .jpeg; the folder must "
           "exist)\n"
           "  --input-script FILE  play scripted input from FILE (format: README, \"Scripted input\";\n"
           "                       example: data/scripts/sample.script)\n"
           "  --data-dir DIR       keep settings and the cache in DIR (made when missing)\n"
           "  --config FILE        read run settings (key = value lines) from FILE\n"
           "  --request NAME[=ID]  send one server request at start (e.g. DownloadWELCOME_MSG) and log how "
           "it ends\n"
           "  --composition FILE   load the composition document in FILE at start\n"
           "  --offline            the offline edition: signs in from the shipped pack, no requests\n"
           "  --build-offline-pack once the browser's home is up, click through every album and\n"
           "                       composition, write DATA/Resources/offdata.txt and exit\n"
           "  --set C.FIELD=VALUE  set a developer field of a component once the scene is built\n"
           "                       (repeatable; an unknown name or bad value is one error line)\n"
           "  --image2d ID         show the picture ID as a 2D image plane at start\n"
           "  --verbose            print every log line (default: warnings and errors; the whole log\n"
           "                       is in atlas.log in the data folder)\n"
           "  --help, -h           show this text\n";
}

platform::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    // Reads error by reference at the moment of the call, so the reason has to be stored there
    // before this is returned.
    const auto refused = [&error] { return platform::Result<Options>::failure(error); };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping i here makes the loop's own ++i pass over the consumed value. The next argument
        // is taken as it stands, even with leading dashes: "--frames -5" brings "-5" to the number
        // check, which refuses it. At the end of the list out stays untouched and the reason is
        // left in error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not cut the pass short, so a bad argument after --help still fails the parse.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--build-offline-pack")
            o.buildOfflinePack = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--fixed-step")
            o.fixedStep = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--screenshot") {
            if (!value(o.screenshot)) return refused();
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return refused();
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return refused();
        } else if (a == "--config") {
            if (!value(o.config)) return refused();
        } else if (a == "--set") {
            if (!value(v)) return refused();
            // Only the '=' is checked here. Whether the component and field exist is known once
            // the scene is built, so the developer form judges that later.
            if (v.find('=') == std::string::npos) {
                error = "--set needs C.field=value, not \"" + v + "\"";
                return refused();
            }
            // Repeated --set options add up in the order given; for the other options with a
            // value, the last one wins.
            o.sets.push_back(v);
        } else if (a == "--image2d") {
            if (!value(o.image2d)) return refused();
        } else if (a == "--composition") {
            if (!value(o.composition)) return refused();
        } else if (a == "--request") {
            if (!value(v)) return refused();
            auto request = ParseStartRequest(v);
            // The reason comes from the request parser, not from the local error, which is still
            // empty here, so refused() would lose it.
            if (!request) return platform::Result<Options>::failure(request.error);
            o.request = std::move(request.value);
        } else if (a == "--frames") {
            if (!value(v)) return refused();
            long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character that is not part of the number, so the end
            // pointer must reach the end of the text: "12abc" stops at 'a' and is refused. An
            // empty text or a number too large for long sets ec. Zero is accepted.
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number, not \"" + v + "\"";
                return refused();
            }
            o.frames = n;
        } else {
            error = "unknown option \"" + a + "\"";
            return refused();
        }
    }
    return platform::Result<Options>::success(std::move(o));
}

} // namespace atlas
