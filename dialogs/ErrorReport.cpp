// The error report side panel: the user describes a problem and sends it with a block of facts
// about the account, the application and the device. The description is cleared only once the
// server has accepted the report, so nothing typed is lost to a failed send.
#include "net/ErrorReport.h"
#include "core/GV_packs.h"
#include "core/GV_packs_TASKS.h"
#include "core/GuiTextTable.h"
#include "core/MultiTASK.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TaskItem.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "dialogs/TextTrim.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/input/Input.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/SystemLanguage.h"

#include <memory>
#include <optional>
#include <string>

namespace {
using platform::Gui;
using platform::GuiRect;
namespace D = KES::DIALOGS_lib;

constexpr int kTitle = 270, kExplanation = 271, kFailureTitle = 1010;
constexpr std::size_t kShortest = 21; // a description needs more than 20 characters

// Absent and empty values both come out as "unavailable", so a fact's line in the report never
// ends in nothing after its colon.
std::string Fact(const std::optional<std::string>& v) {
    return v && !v->empty() ? *v : "unavailable";
}

// Only a missing number reads "unavailable"; zero is a real value and is written as "0".
std::string Fact(const std::optional<int>& v) {
    return v ? std::to_string(*v) : "unavailable";
}

// Lets the description box double as a command line. The text must match exactly, since it is
// compared untrimmed and case matters: "LANG_ES" stores "Spanish" under "CustomLang", while "
// LANG_ES" is no command. The result says whether the text was a command, not whether the save
// succeeded.
bool StoreLanguageCommand(const std::string& text) {
    const char* lang = text == "LANG_ES" ? "Spanish" : text == "LANG_EN" ? "English" : nullptr;
    if (!lang) return false;
    auto& store = platform::SettingsStore::instance();
    store.setString("CustomLang", lang);
    (void)store.save();
    return true;
}

// Both strings are taken by value because the routine goes on running after Send_Error has
// returned; references would point at dead strings after the first wait.
platform::Routine SendRoutine(GUI_MODALWINDOW* window, std::string msg, std::string typed) {
    // The running index makes the task's id, so an index of 7 gives "SENDERROR_7".
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("SENDERROR_" +
                                                         std::to_string(KES::Pack::TASKS().MultiTASKS_index));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    platform::Log::message(MT->ID());
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    // The facts are gathered once here, before the wait, and the outcome comes back through
    // `item`: `ready` ends the loop below and `error` picks the branch after it.
    KES::ENLACER_lib::ComunicateERROR(window->AppendErrorInfo(msg), item);
    // Looks again once per frame instead of blocking, so the application keeps drawing while the
    // request is under way.
    while (!item->ready)
        co_await platform::wait::EndOfFrame{};
    auto& object = window->sceneObject();
    // The panel closes on success and failure alike. After a failure the text is still in
    // `softwareError`, so the form shows it again when it is reopened.
    if (auto* bar = object.getComponent<GUI_BAR>().get()) bar->Set_ExtensionInterface(nullptr);
    if (!item->error) {
        // Accepted: the report is gone, unless the user has typed a new one meanwhile.
        if (window->softwareError == typed) {
            window->softwareError.clear();
            window->anatomicalError.clear();
        }
        co_return;
    }
    co_await platform::wait::EndOfFrame{};
    if (auto* gui = object.getComponent<GUI_CONTROLLER>().get())
        gui->ErrorMSG(KES::TRANS_lib::GuiText(kFailureTitle), "", "x_ErrorTXT_DANGER_DIFF_s128");
    platform::Log::error("NO SE PUEDO ENVIAR EL MENSAJE AL SERVIDOR");
}

} // namespace

// Runs again for each draw of the panel. The text areas take the current member strings and return
// the edited ones, so the form's state lives in `emailerOfError` and `softwareError` between
// draws, and the send button is acted on in the draw that reports its click.
void GUI_MODALWINDOW::Show_ErrorREPORT(const GuiRect& WindowRect) {
    const float W = WindowRect.width, H = WindowRect.height;
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    const float x = bar && bar->LeftBarHidden ? 25.0f : 0.0f;
    const auto* back = Gui::icon("gui_prev");
    if (Gui::button({x, 0, 34, 24}, platform::GuiContent(back), Gui::style("b_transparent")) ||
        (keyboard && keyboard->CheckESC())) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        if (bar) bar->Set_ExtensionInterface(nullptr);
    }
    Gui::label({10, 40, W - 20, 30}, KES::TRANS_lib::GuiText(kTitle), Gui::style("h1_left"));
    // Below the title's 30 rows, clear of it, and above the e-mail row.
    Gui::label({10, 70, W - 20, 60}, KES::TRANS_lib::GuiText(kExplanation));
    // Only a demo account is asked for an address, and only its report carries the contact line.
    const bool demo = KES::Pack::USER().CREDS.IsDemo();
    if (demo) {
        Gui::label({10, 130, 60, 30}, "email");
        emailerOfError = Gui::textArea({70, 130, W - 80, 30}, emailerOfError);
    }
    // The box ends at H - 50, which leaves 8 units above the send button. With H = 600 it is 385
    // high and ends at 550, and the button starts at 558.
    softwareError = Gui::textArea({10, 165, W - 20, H - 215}, softwareError);
    const auto* next = Gui::icon("gui_next");
    if (!Gui::button({W - 42, H - 42, 32, 32}, platform::GuiContent(next), Gui::style("b_transparent")))
        return;
    // Must come before the length check: the commands have 7 characters and would otherwise be
    // dropped as too short.
    if (StoreLanguageCommand(softwareError)) return;
    const std::string description = D::Trim(softwareError);
    std::string body;
    if (demo) body += "\n Contact Email: " + emailerOfError;
    // Measured on the trimmed description alone, so neither blanks around it nor the contact line
    // help to reach the minimum. A text of 20 characters does nothing and stays in the box; 21 are
    // sent.
    if (D::CharCount(description) >= kShortest) {
        body += "\n" + description;
        Send_Error(body);
    }
}

void GUI_MODALWINDOW::Send_Error(const std::string& msg) {
    // The third argument is the box's text as typed, not the trimmed and extended `msg`, because
    // the routine later compares it with the box to see whether the user has changed it.
    startRoutine(SendRoutine(this, msg, softwareError));
}

// Builds a new string and changes neither `msg` nor the form. The message comes first, then a gap,
// then "--name:value" lines under the headings USER, DEVICE and AXIS.
std::string GUI_MODALWINDOW::AppendErrorInfo(const std::string& msg) {
    const auto& user = KES::Pack::USER();
    const auto& gfx = platform::DeviceInfo::graphicsFacts();
    // Reads the axis at the moment of the call, so the AXIS block shows the input state when the
    // report was put together.
    const auto axis = [](const char* name) { return KES::NumberText::General(platform::Input::axis(name)); };
    std::string s = msg + "\n\n\n\n";
    s += "\nUSER";
    s += "\n--Language:" + std::string(platform::systemLanguageName(user.Language));
    s += std::string("\n--Demo:") + (user.CREDS.IsDemo() ? "True" : "False");
    s += "\n--User:" + user.CREDS.GetUser();
    s += "\n--LCount:" + std::to_string(user.LoginCount);
    s += "\n--CCount:" + std::to_string(user.CompCount);
    s += "\n--CCount_session:" + std::to_string(user.CompCount_thissession);
    s += "\nDEVICE";
    s += "\n--platform:" + std::string(platform::platformKindName(platform::SystemInfo::platform()));
    s += "\n--KESVersion:" + KES::Pack::SOFTWARE().CurrentVersion;
    s += "\n--engineVersion:" + std::string(platform::Application::kEngineVersion);
    s += "\n--operatingSystem:" + platform::DeviceInfo::operatingSystem();
    s += "\n--deviceModel:" + platform::DeviceInfo::deviceModel();
    // Facts that may be missing go through Fact, whose overload follows from the value's type; the
    // others are appended directly.
    s += "\n--deviceName:" + Fact(platform::DeviceInfo::deviceName());
    s += "\n--graphicsDeviceID:" + Fact(gfx.deviceId);
    s += "\n--graphicsDeviceName:" + platform::DeviceInfo::graphicsDeviceName();
    s += "\n--graphicsDeviceVendor:" + Fact(gfx.vendor);
    s += "\n--graphicsDeviceVendorID:" + Fact(gfx.vendorId);
    s += "\n--graphicsDeviceVersion:" + Fact(gfx.version);
    s += "\n--graphicsMemorySize:" + Fact(gfx.memoryMB);
    s += "\n--graphicsShaderLevel:" + std::to_string(platform::SystemInfo::graphicsShaderLevel());
    s += "\n--maxTextureSize:" + Fact(gfx.maxTextureSize) + "\n";
    s += "\n--processorType:" + platform::DeviceInfo::processorType();
    s += "\nAXIS";
    s += "\n--Vertical:" + axis("Vertical");
    s += "\n--Horizontal:" + axis("Horizontal");
    s += "\n--Mouse ScrollWheel:" + axis("Mouse ScrollWheel");
    s += "\n--Zoom:" + axis("Zoom");
    s += "\n--RotationX:" + axis("RotationX");
    return s;
}
