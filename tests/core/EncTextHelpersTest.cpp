// The small text helpers: tag cleaning, stream reading, the key-value serialiser and the
// secure-folder paths.
#include "core/EncDigest.h"
#include "core/EncSecurePath.h"
#include "core/EncStream.h"
#include "core/EncTags.h"
#include "core/SerializationDictionary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using namespace KES::ENC_lib;

TEST(EncTags, CleaningTable) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Replacements run once from left to right, so "a   b" keeps two of its three spaces: the
    // first pair becomes one and the third stays. Symbols such as '-', '&' and '+' vanish without
    // leaving a separator, hence the two spaces in "xray  c".
    const Case cases[] = {
        {"#ESHueso ES##ENBone EN#", ",hueso,bone,"},
        {"f\xC3\xA9mur, \"Tibia\"\t'rotula'", "femur,tibia,rotula"},
        {"a.b,,,,,c", "a,b,,c"},  // one pass per replacement: long runs survive in part
        {"\xC3\x81rbol", "rbol"}, // upper-case accents go in the last step
        {"a   b", "a  b"},
        {"x-ray & c++", "xray  c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tags_escape(c.in), c.out) << c.in;
}

TEST(EncStream, ReadsPastTheChunkSizeAndCopesWithAZeroChunk) {
    std::string data(10000, 'q');
    // 7 does not divide 10000, so the last read is a short one of 4 bytes. A chunk of 0 must still
    // finish and return everything.
    for (int chunk : {7, 0}) {
        std::istringstream in(data);
        auto all = ReadFully(in, chunk);
        ASSERT_TRUE(all.ok());
        EXPECT_EQ(std::string(all.value.begin(), all.value.end()), data) << "chunk " << chunk;
    }
}

TEST(SerializationDictionary, SerializeKeepsOrderAndEncodesBothSides) {
    SERIALIZATION_lib::Dictionary d;
    EXPECT_EQ(d.Serialize(), "");
    d.Add("a", "");
    EXPECT_EQ(d.Serialize(), "YQ==:;");
    d.Add("id", "foo");
    // Adding an existing key replaces its value in place: "a" stays ahead of "id" and its empty
    // value becomes "f". Each pair ends in ';', the last one included.
    d.Add("a", "f");
    EXPECT_EQ(d.Serialize(), "YQ==:Zg==;aWQ=:Zm9v;");
}

TEST(EncSecurePath, DataFoldersBecomeSecureFoldersAndTheNameItsDigest) {
    EXPECT_EQ(sustituir_Cadena_secure("ss/DATAMODELS/", "m_12", ".3rb", "DownloadMESH"),
              "ss/secureM/" + Md5Sum("m_12"));
    // The ".3rb" ending is dropped and whatever precedes it is kept, so ".xml.3rb" leaves ".xml".
    // Text ahead of the data folder passes through unchanged.
    EXPECT_EQ(sustituir_Cadena_secure("x/ss/DATASCHEMESS/", "s", ".xml.3rb", ""),
              "x/ss/secureSS/" + Md5Sum("s") + ".xml");
    // An empty name is still hashed, so the result does not stop at the bare folder.
    EXPECT_EQ(sustituir_Cadena_secure("ss/DATALABELLIST/", "", "", ""), "ss/secureL/" + Md5Sum(""));
}

} // namespace
