/*
 * Builds a path from three parts: the folder with its known names swapped through a table, the
 * Md5Sum digest of the file name, and the extension with its marker cut out.
 */
#include "core/EncSecurePath.h"

#include "core/EncDigest.h"

#include <utility>

namespace KES::ENC_lib {
namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is not matched again. `from`
    // must not be empty, or find would match without end.
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

} // namespace

std::string sustituir_Cadena_secure(std::string_view carpeta, std::string_view fileName,
                                    std::string_view extension, std::string_view /*Instruction*/) {
    static constexpr std::pair<std::string_view, std::string_view> kFolders[] = {
        {"ss/DATAESTRUCTURES/", "ss/secureE/"},  {"ss/DATAMODELS/", "ss/secureM/"},
        {"ss/DATATEXTURES/", "ss/secureX/"},     {"ss/DATAHISTOLOGYS/", "ss/secureH/"},
        {"ss/DATATRANSLATIONS/", "ss/secureT/"}, {"ss/DATAPAGS/", "ss/secureP/"},
        {"ss/DATASCHEMES/", "ss/secureS/"},      {"ss/DATASCHEMESS/", "ss/secureSS/"},
        {"ss/DATASCHEMESSS/", "ss/secureSSS/"},  {"ss/DATALABELLIST/", "ss/secureL/"},
    };
    std::string folder(carpeta);
    // The closing slash keeps similar names apart: "ss/DATASCHEMES/" does not match inside
    // "ss/DATASCHEMESS/", so the order of the table does not matter.
    for (auto& [from, to] : kFolders)
        replaceAll(folder, from, to);
    std::string ext(extension);
    replaceAll(ext, ".3rb", "");
    return folder + Md5Sum(fileName) + ext;
}

} // namespace KES::ENC_lib
