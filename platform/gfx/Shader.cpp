/*
 * Maps shader names to shared, immutable descriptions. The table is built on the first call to
 * find or names and then kept until the program ends, so repeated lookups of one name return the
 * same pointer. Several names may share a variant, yet each has its own Shader object, so compare
 * variants rather than pointers to see whether two draw alike.
 */
#include "platform/gfx/Shader.h"

#include "platform/base/Log.h"

#include <map>

namespace platform {

namespace {
using Registry = std::map<std::string, std::shared_ptr<const Shader>, std::less<>>;

const Registry& registry() {
    static const Registry shaders = [] {
        // The values follow the field order of ShaderVariant: flat, transparent, cullBack, cut.
        // Reordering those fields would silently change the three flags in every line below.
        const ShaderVariant cullBack{false, false, true, ShaderCut::None};
        const ShaderVariant plane{false, false, false, ShaderCut::Plane};
        const ShaderVariant sphere{false, false, false, ShaderCut::Sphere};
        const ShaderVariant both{false, false, false, ShaderCut::Both};
        const ShaderVariant transCullBack{false, true, true, ShaderCut::None};
        const ShaderVariant transPlane{false, true, false, ShaderCut::Plane};
        const ShaderVariant transSphere{false, true, false, ShaderCut::Sphere};
        const ShaderVariant transBoth{false, true, false, ShaderCut::Both};
        const ShaderVariant flat{true, false, false, ShaderCut::None};
        const std::pair<const char*, ShaderVariant> table[] = {
            // The surface programs proper.
            {"MS/MS_Surf_Cullback", cullBack},
            {"MS/MS_Surf_CortePlano", plane},
            {"MS/MS_Surf_CorteEsferico", sphere},
            {"MS/MS_Surf_Trans_Cullback", transCullBack},
            {"MS/MS_Surf_Trans_CortePlano", transPlane},
            {"MS/MS_Surf_Trans_CorteEsferico", transSphere},
            {"Custom/FlatTXT", flat},
            // Older names, drawn by the nearest of the programs above. The general ones serve
            // as surface, plane-cut and sphere-cut shader at once, so they take either cut.
            {"SUPERSHADER 1PASS LowFresnelQuality", both},
            {"SUPERSHADER 1PASS Plano", plane},
            {"SUPERSHADER 1PASS Esferico", sphere},
            {"SUPERSHADER 1PASS LowFresnelQuality_CullBack", cullBack},
            {"SUPERSHADER", both},
            {"SUPERSHADER_CullBack", cullBack},
            {"SurfTRANS", transBoth},
            {"MS/MS_Fragment_Cullback", cullBack},
            {"MS/MS_Fragment_CortePlano", plane},
            {"MS/MS_Fragment_CorteEsferico", sphere},
        };
        // emplace keeps the first entry for a name, so a repeated name further down the table
        // would be ignored.
        Registry r;
        for (const auto& [name, variant] : table)
            r.emplace(name, std::make_shared<const Shader>(name, variant));
        return r;
    }();
    return shaders;
}
} // namespace

std::shared_ptr<const Shader> Shader::find(std::string_view name) {
    const Registry& r = registry();
    // std::less<> in the map type lets the string_view be looked up without building a
    // std::string.
    if (auto it = r.find(name); it != r.end()) return it->second;
    Log::warning("Shader not found: " + std::string(name));
    return nullptr;
}

// Names come out in the map's sorted order, not in table order.
std::vector<std::string> Shader::names() {
    std::vector<std::string> out;
    for (const auto& entry : registry())
        out.push_back(entry.first);
    return out;
}

} // namespace platform
