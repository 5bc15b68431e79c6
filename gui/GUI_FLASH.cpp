/*
 * Runs the life of the flash messages. On each frame update() either waits out a pause, picks the
 * next queued message and starts its translation, or moves the current one through fade in, hold
 * and fade out. The translation routine and update() meet in two fields: the message's ready flag
 * holds the timers back until its texts are done, and translating_ keeps a message from being
 * picked again while its routine runs. The refresh methods empty the queue and put a blank message
 * in place, so the next update takes the new one at once.
 */
#include "gui/GUI_FLASH.h"

#include "core/GV_packs.h"
#include "core/GV_packs_TASKS.h"
#include "core/GuiTextTable.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <algorithm>

namespace {

// Fraction of a fade; a fade of no length is over at once.
float FadeFraction(float t, float length) {
    // Callers end a fade in above 1 and a fade out below 0, so a zero length answers 2 or -1 to
    // pass the matching test. Otherwise 0.5 seconds of a 2 second fade give 0.25.
    return length > 0 ? t / length : (t > 0 ? 2.0f : -1.0f);
}

} // namespace

GUI_FLASH::GUI_FLASH() {
    FH.Initialize(FlashHelper::kSlots);
}

void GUI_FLASH::update() {
    // With an empty queue the pause stands still too, so what is left of it is waited out when the
    // next message arrives.
    if (FH.count <= 0) return;
    const float dt = platform::FrameClock::deltaTime();
    if (SpaceTime_Counter > 0) {
        SpaceTime_Counter -= dt;
        return;
    }
    // A new message is needed when there is none, when the current one was emptied, or when it has
    // no text, is not ready and has no routine at work on it.
    if (!CurrentMsg || CurrentMsg->NULL_ ||
        (CurrentMsg->msg_translated->TransMsg.empty() && !CurrentMsg->ready && CurrentMsg != translating_)) {
        CurrentMsg = FH.FindNext();
        if (CurrentMsg && CurrentMsg->msg.empty()) {
            // A message without text never gets one and would hold the head of the queue.
            platform::Log::warning("Flash message without text dropped");
            FH.DelMsg(CurrentMsg);
            CurrentMsg = nullptr;
        }
        if (CurrentMsg) startRoutine(TranslateMsg(CurrentMsg));
        return;
    }
    FlashMsg& m = *CurrentMsg;
    if (!m.ready) return;
    if (m.fadingIN) {
        m.fadingIN_t += dt;
        m.fadingIN_percent = FadeFraction(m.fadingIN_t, m.fadingIN_length);
        if (m.fadingIN_percent > 1) {
            m.fadingIN = false;
            m.fadingIN_percent = 1;
        }
    } else if (m.fadingOUT) {
        // Counts down, unlike the fade in, so the fraction falls until it drops below zero.
        m.fadingOUT_t -= dt;
        m.fadingOUT_percent = FadeFraction(m.fadingOUT_t, m.fadingOUT_length);
        if (m.fadingOUT_percent < 0) {
            m.fadingOUT_percent = 0;
            m.fadingOUT = false;
            FH.DelMsg(CurrentMsg);
            // The deleted message must not stay current. The blank one makes update() pick again
            // once the pause has passed.
            CurrentMsg = std::make_shared<FlashMsg>("", 0.0f);
            SpaceTime_Counter = SpaceTime;
        }
    } else {
        // The hold starts only after the fade in has ended, so the fades come on top of the
        // remaining time.
        m.remaining -= dt;
        if (m.remaining < 0) m.fadingOUT = true;
    }
}

// The message is taken by value, so the routine keeps it alive across its waits even when the
// queue drops it.
platform::Routine GUI_FLASH::TranslateMsg(MsgPtr FM) {
    translating_ = FM;
    FM->msg_translated->SetAllMsg(FM->msg);
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("TranslateMsg_" +
                                                         std::to_string(KES::Pack::TASKS().MultiTASKS_index));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    auto main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    auto TI_msg = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("TI_msg"));
    auto TI_submsg = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("TI_submsg"));
    main->Set_ITEM_Ready();
    auto first = FM->msg_translated;
    auto second = FM->submsg_translated;
    KES::TRANS_lib::parseTRANSLATION_init(TI_msg, first->TransMsg, KES::ENLACER_lib::Recipiente(first));
    KES::TRANS_lib::parseTRANSLATION_init(TI_submsg, second->TransMsg, KES::ENLACER_lib::Recipiente(second));
    while (MT->percent < 1)
        co_await platform::wait::EndOfFrame{};
    // A failed text is replaced by the error text and the message still becomes ready, so it does
    // not hold up the queue.
    if (TI_msg->error) first->SetAllMsg(kTranslationsError);
    if (TI_submsg->error) second->SetAllMsg(kTranslationsError);
    // A message emptied or replaced meanwhile is not marked, and nothing else is.
    if (!FM->NULL_) {
        FM->ready = true;
        platform::Log::message("FlashMsg: " + first->TransMsg);
    }
    // A later routine may have put its own message here, and that one must stay.
    if (translating_ == FM) translating_ = nullptr;
}

void GUI_FLASH::RefreshFlashMsg(const MsgPtr& FM) {
    FH.Clear();
    CurrentMsg = std::make_shared<FlashMsg>();
    FH.AddMsg(FM);
    // The pause test asks for a value above zero, so -1 skips it.
    SpaceTime_Counter = -1;
}

void GUI_FLASH::RefreshFlashMsg(const std::string& msg_translated, float totalduration, float fadeIN,
                                float fadeOUT) {
    // Despite the parameter's name, the text goes through TranslateMsg like that of any other
    // message.
    RefreshFlashMsg(std::make_shared<FlashMsg>(msg_translated, totalduration, flashtype::undefined,
                                               flashpos::top, flashover::undefined, fadeIN, fadeOUT,
                                               nullptr));
}

void GUI_FLASH::RefreshFlashMsg(const std::string& msg_translated, float totalduration) {
    const auto& d = KES::Pack::FLASHMSG();
    RefreshFlashMsg(msg_translated, totalduration, d.FadeIN, d.FadeOUT);
}

bool GUI_FLASH::IsAFHReady() const {
    return FH.count > 0 && CurrentMsg && !CurrentMsg->NULL_ && CurrentMsg->ready;
}

void GUI_FLASH::Generate_Random_Instruction() {
    static constexpr float kSeconds[] = {6, 4, 4, 4, 4, 4, 8, 6, 6, 4, 7, 7, 5, 6};
    // The clamp keeps the index inside the fourteen durations. A random value of 0.5 gives 6, so
    // text 507 is shown with 8 seconds.
    const int n = std::clamp(static_cast<int>(13 * platform::Random::value()), 0, 13);
    FH.AddMsg(std::make_shared<FlashMsg>(KES::TRANS_lib::GuiText(501 + n), kSeconds[n], flashtype::inf));
}
