// The histology preset reader on arbitrary text: it reads or fails with a reason, never more.
#include "FuzzInput.h"

#include "render/AtlasHistology.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    KES::HISTOLOGYS_lib::ATLAS_Histology preset;
    preset.Str = atlas::fuzz::textOf(data, size);
    (void)preset.Deserializar_HISTOLOGY_Str();
    return 0;
}
