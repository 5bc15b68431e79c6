// Scripted input: the text format read into frames, and the player feeding Input.
#include "platform/input/InputScript.h"
#include "platform/base/LogCapture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptPlayer.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

using platform::Input;
using platform::InputScript;
using platform::ScriptEvent;

namespace atlas::test {
namespace {

// One frame per "|"-separated group, events as "kind(args)".
std::string describe(const InputScript& script) {
    std::ostringstream out;
    for (std::size_t f = 0; f < script.frames().size(); ++f) {
        if (f) out << " | ";
        bool first = true;
        for (const ScriptEvent& e : script.frames()[f].events) {
            if (!first) out << " ";
            first = false;
            switch (e.kind) {
            case ScriptEvent::Kind::Move:
                out << "move(" << e.position.x << "," << e.position.y << ")";
                break;
            case ScriptEvent::Kind::MoveToCaption:
                out << "to(" << e.text << ")";
                break;
            case ScriptEvent::Kind::Press:
                out << "press(" << e.button << ")";
                break;
            case ScriptEvent::Kind::Release:
                out << "release(" << e.button << ")";
                break;
            case ScriptEvent::Kind::Wheel:
                out << "wheel(" << e.position.x << "," << e.position.y << ")";
                break;
            case ScriptEvent::Kind::Touches:
                out << "touches(" << e.touches.size() << ")";
                break;
            case ScriptEvent::Kind::KeyDown:
                out << "down(" << platform::keyName(e.key) << ")";
                break;
            case ScriptEvent::Kind::KeyUp:
                out << "up(" << platform::keyName(e.key) << ")";
                break;
            case ScriptEvent::Kind::Text:
                out << "text(" << e.text << ")";
                break;
            case ScriptEvent::Kind::Axis:
                out << "axis(" << e.text << "=" << e.value << ")";
                break;
            case ScriptEvent::Kind::Set:
                out << "set(" << e.text << "=" << e.argument << ")";
                break;
            case ScriptEvent::Kind::Run:
                out << "run(" << e.text << ")";
                break;
            case ScriptEvent::Kind::WaitFor:
                out << "waitfor(" << e.argument << ":" << e.text << "," << e.frameLimit << ")";
                break;
            }
        }
    }
    return out.str();
}

TEST(InputScript, CommandsBecomeFramesOfEvents) {
    struct Case {
        const char* script;
        const char* frames;
    };
    const Case cases[] = {
        {"move 10 20\npress\nnext\nrelease", "move(10,20) press(0) | release(0)"},
        {"move 1 2; press right; next; release right", "move(1,2) press(1) | release(1)"},
        {"click 5 6\nclick 7 8", "move(5,6) press(0) | release(0) | move(7,8) press(0) | release(0)"},
        {"click \"Apply\"", "to(Apply) press(0) | release(0)"},
        {"keydown LeftShift\nclick 1 1", "down(LeftShift) move(1,1) press(0) | release(0)"},
        {"drag 0 0 10 20 2", "move(0,0) press(0) | move(5,10) | move(10,20) | release(0)"},
        {"wheel -3\nwheel 1 2", "wheel(0,-3) wheel(2,1)"},
        {"touch 1 2 3 4\nnext\ntouch", "touches(2) | touches(0)"},
        {"key Escape\ntext \"a \\\"b\\\"\"", "down(Escape) | up(Escape) | text(a \"b\")"},
        {"axis \"Mouse ScrollWheel\" 0.1", "axis(Mouse ScrollWheel=0.1)"},
        {"next\nnext", " | "},
        {"press\nwait 2\nrelease", "press(0) |  |  | release(0)"},
        {"# only a comment\n\n   \n", ""},
        {"set LargeScreenshot.scale 3; run ScreenShot_Script.EasySS",
         "set(LargeScreenshot.scale=3) run(ScreenShot_Script.EasySS)"},
        {"set GUI.title \"two words\"", "set(GUI.title=two words)"},
        {"press\nwaitfor \"OK\" 30\nrelease", "press(0) | waitfor(caption:OK,30) | release(0)"},
        {"waitfor log \"First scene\" 5; move 1 2", "waitfor(log:First scene,5) | move(1,2)"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        const InputScript script = InputScript::parse(c.script);
        EXPECT_EQ(describe(script), c.frames) << c.script;
        EXPECT_EQ(script.errorCount(), 0) << c.script;
    }
}

TEST(InputScript, LinesThatCannotBeReadAreSkippedWithTheirNumber) {
    platform::LogCapture log;
    const InputScript script = InputScript::parse(
        "move 1\npress sideways\njump 3\nkey NoKey\nwait -1\ntext \"open\nmove 4 5\nmove nan 2\ndrag 1 2 3\n"
        "waitfor \"OK\" 0\nwaitfor log OK 5\nwaitfor \"OK\"",
        "demo");
    EXPECT_EQ(describe(script), "move(4,5)");
    EXPECT_EQ(script.errorCount(), 11);
    for (int line : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        EXPECT_TRUE(log.contains("demo line " + std::to_string(line) + ":")) << line;
}

TEST(InputScript, AFileThatCannotBeReadIsRefusedWithOneReason) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("atlas-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto locked = folder / "locked.script";
    std::ofstream(locked) << "move 1 2\n";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const bool rootReadsAnything = static_cast<bool>(std::ifstream(locked));
    struct Case {
        std::string path, reason;
    } cases[] = {{"/nonexistent/input.script", "No such file or directory"},
                 {folder.string(), "not a regular file"},
                 {locked.string(), rootReadsAnything ? "" : "Permission denied"}};
    for (const auto& c : cases) {
        if (c.reason.empty()) continue; // a superuser reads every file
        SCOPED_TRACE(c.path);
        platform::LogCapture log;
        const InputScript script = InputScript::load(c.path);
        EXPECT_TRUE(script.refused());
        EXPECT_TRUE(script.frames().empty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(platform::LogLevel::Error, c.reason), 1);
    }
    std::filesystem::remove_all(folder);
}

TEST(InputScript, ABinaryFileIsRefusedAtItsFirstLineThatIsNotText) {
    const std::string binary = std::string("move 1 2\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 20) + "\nmove 3 4\n";
    platform::LogCapture log;
    const InputScript script = InputScript::parse(binary, "picture.png");
    EXPECT_TRUE(script.refused());
    EXPECT_TRUE(script.frames().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().text, "picture.png line 2 is not text: the script is refused");
    EXPECT_FALSE(InputScript::parse("move 1 2\n\tmove 3 4 # caf\xc3\xa9\n", "tabs").refused());
}

class ScriptPlayerTest : public FreshPlatform {};

TEST_F(ScriptPlayerTest, PlaysOneFramePerCallIntoInput) {
    platform::ScriptPlayer player(
        InputScript::parse("move 3 4\npress\ntext \"hi\"\nnext\nrelease\nkeydown Ctrl"));
    EXPECT_EQ(player.frameCount(), 2u);
    Input::beginFrame();
    ASSERT_TRUE(player.playFrame());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(3, 4));
    EXPECT_TRUE(Input::mouseButtonDown(0));
    EXPECT_EQ(Input::inputString(), "hi");
    Input::beginFrame();
    ASSERT_TRUE(player.playFrame());
    EXPECT_TRUE(Input::mouseButtonUp(0));
    EXPECT_TRUE(player.finished());
    Input::beginFrame();
    EXPECT_FALSE(player.playFrame());
}

TEST_F(ScriptPlayerTest, ClicksByCaptionGoWhereTheLocatorSays) {
    platform::LogCapture log;
    platform::ScriptPlayer player(InputScript::parse("click \"OK\"\nclick \"Missing\""));
    player.setCaptionLocator([](std::string_view caption) -> std::optional<glm::vec2> {
        if (caption == "OK") return glm::vec2(100, 50);
        return std::nullopt;
    });
    int presses = 0, releases = 0;
    while (!player.finished()) {
        Input::beginFrame();
        player.playFrame();
        presses += Input::mouseButtonDown(0);
        releases += Input::mouseButtonUp(0);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "no control captioned \"Missing\""), 1);
}

// A wait holds the script until its condition holds; past its limit the script stops, failed,
// with one error naming the line and what did not come.
TEST_F(ScriptPlayerTest, AWaitHoldsTheScriptUntilItsConditionAndFailsPastItsLimit) {
    int frame = 0;
    platform::ScriptPlayer shown(InputScript::parse("waitfor \"OK\" 10\nmove 5 6"));
    shown.setCaptionLocator([&frame](std::string_view caption) -> std::optional<glm::vec2> {
        if (caption == "OK" && frame >= 3) return glm::vec2(1, 1);
        return std::nullopt;
    });
    EXPECT_EQ(shown.frameCount(), 12u) << "the most frames it can take";
    for (; !shown.finished(); ++frame) {
        Input::beginFrame();
        ASSERT_TRUE(shown.playFrame());
    }
    EXPECT_EQ(frame, 5) << "three frames waited, one on which the caption showed, then the move";
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 6));
    EXPECT_FALSE(shown.failed());

    platform::LogCapture log;
    platform::ScriptPlayer late(InputScript::parse("move 1 1\nwaitfor log \"done\" 4\nmove 7 8"));
    int searches = 0;
    late.setLogSearch([&searches](std::string_view text) { return ++searches, text != "done"; });
    int played = 0;
    while (!late.finished() && played < 100) {
        Input::beginFrame();
        late.playFrame();
        ++played;
    }
    EXPECT_TRUE(late.failed());
    EXPECT_EQ(played, 6) << "the move, then the wait's first frame and four more";
    EXPECT_EQ(searches, 5);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(1, 1)) << "nothing after the failed wait is played";
    EXPECT_EQ(log.count(platform::LogLevel::Error,
                        "Input script line 2: waitfor a log line holding \"done\": "
                        "not there within 4 frames"),
              1);
}

} // namespace
} // namespace atlas::test

namespace {

TEST(InputScript, AShortScriptOfHugeCountsStopsAtTheLimitWithOneMessage) {
    const auto path =
        std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/input/fixtures/huge-counts.txt";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_LT(text.size(), 1200u);
    platform::LogCapture log;
    const InputScript script = InputScript::parse(text, "huge");
    EXPECT_LE(script.frames().size(), platform::ScriptParser::kMaxFrames);
    std::size_t events = 0;
    for (const auto& frame : script.frames())
        events += frame.events.size();
    EXPECT_LE(events, platform::ScriptParser::kMaxEvents);
    EXPECT_EQ(script.errorCount(), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "would pass its limit of 1000000 frames"), 1);
}

TEST(InputScript, AScriptJustUnderTheLimitIsReadWhole) {
    platform::LogCapture log;
    const InputScript script = InputScript::parse("wait 999999\nmove 1 2", "full");
    EXPECT_EQ(script.frames().size(), 1'000'000u);
    EXPECT_EQ(script.errorCount(), 0);
}

} // namespace
