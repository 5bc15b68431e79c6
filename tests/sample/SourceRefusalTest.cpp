/*
 * Runs the foot and brain readers on faulty fixtures and checks that the refusal says which file
 * is at fault and why. A brain atlas takes three files, so three adapters vary one each and hold
 * the other two to the two-labels set. That gives the readers the same shape, a path in and a
 * result out, and lets one table drive them. Faults that show only between two files, or in a
 * readable mesh of the wrong thing, have their own tests.
 */
#include "SampleSources.h"
#include "SourceFiles.h"

#include <functional>
#include <gtest/gtest.h>

namespace sample {
namespace {

platform::Result<SampleSource> Brain(const std::string& nii) {
    return ReadBrainAtlas(nii, test::FixtureFile("two-labels.txt"), test::FixtureFile("two-labels.lut"), 100);
}
// Only the names file varies here, so the voxels and colours stay those that the other adapters
// use.
platform::Result<SampleSource> BrainNamedBy(const std::string& names) {
    return ReadBrainAtlas(test::FixtureFile("two-labels.nii"), names, test::FixtureFile("two-labels.lut"),
                          100);
}
platform::Result<SampleSource> BrainColouredBy(const std::string& lut) {
    return ReadBrainAtlas(test::FixtureFile("two-labels.nii"), test::FixtureFile("two-labels.txt"), lut, 100);
}

struct Refusal {
    const char* fixture;
    // Holds a reader itself or one of the adapters above; the loop calls it with the fixture's
    // full path.
    std::function<platform::Result<SampleSource>(const std::string&)> read;
    const char* expected; // part of the message, after the file's path
};

// Every malformed source is refused with a message that names the file.
TEST(SourceRefusal, MalformedSourcesAreRefusedNamingTheFile) {
    // The size in the huge-float64 row is 1024 * 1024 * 1024 voxels of 8 bytes, 8589934592. For
    // missing.off only the colon after the path is checked, so the wording of the reason is left
    // open.
    const Refusal cases[] = {
        {"bad-header.off", ReadFootSkeleton, " line 1: the file does not start with \"OFF\""},
        {"truncated.off", ReadFootSkeleton, ": the file ends before all vertices are read (truncated)"},
        {"index-out-of-range.off", ReadFootSkeleton, " line 6: the vertex index 7 is out of range"},
        {"missing.off", ReadFootSkeleton, ": "},
        {"bad-header.nii", Brain, ": not a NIfTI image (bad or unreadable header)"},
        {"fractional.nii", Brain, ": a voxel holds a negative or fractional value, not a label"},
        {"truncated.nii", Brain, ": the voxel data cannot be read"},
        // 1024 cubed doubles declared over ten bytes: refused before anything is allocated.
        {"huge-float64.nii", Brain,
         ": the voxel data cannot be read: the header declares 8589934592 bytes of voxels, the file holds "
         "10"},
        {"missing.nii", Brain, ": not a readable file"},
        {"missing.txt", BrainNamedBy, ": the region names cannot be read"},
        {"bad-line.txt", BrainNamedBy, " line 2: expected \"label name code\""},
        {"short.lut", BrainColouredBy, ": a colour table has 768 bytes, this one 700"},
    };
    for (const Refusal& c : cases) {
        std::string path = test::FixtureFile(c.fixture);
        platform::Result<SampleSource> r = c.read(path);
        EXPECT_FALSE(r.ok()) << c.fixture;
        // Searching backwards from position 0 can match only there, so the message has to begin
        // with the path.
        EXPECT_EQ(r.error.rfind(path, 0), 0U) << r.error;
        EXPECT_NE(r.error.find(path + c.expected), std::string::npos) << c.fixture << "\ngot: " << r.error;
    }
}

// The voxels and the names can each be read; the refusal comes from comparing them. The message
// starts from the voxel file and also names the list that lacks label 2.
TEST(SourceRefusal, NamesOfAnotherAtlasAreRefused) {
    std::string names = test::FixtureFile("one-name.txt");
    platform::Result<SampleSource> r = BrainNamedBy(names);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("two-labels.nii: voxels carry the label 2, which " + names + " does not name"),
              std::string::npos)
        << r.error;
}

// The text parses as a mesh, and the refusal comes from the number of connected pieces: a lone
// triangle makes one.
TEST(SourceRefusal, AMeshThatIsNotAFootIsRefused) {
    platform::Result<SampleSource> r = ReadFootSkeleton(test::FixtureFile("one-triangle.off"));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(
        r.error.find("one-triangle.off: cannot name the foot bones: the skeleton has 1 separate pieces"),
        std::string::npos)
        << r.error;
}

} // namespace
} // namespace sample
