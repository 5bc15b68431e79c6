// The flash-message queue: 50 slots packed at the front, removal moving the rest up.
#include "core/FlashHelper.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {

class FlashQueue : public atlas::test::FreshGlobals {
  protected:
    void SetUp() override {
        // This override hides the base SetUp, so the base version has to be called by hand to
        // reset the globals before the queue is filled.
        FreshGlobals::SetUp();
        FH.Initialize(FlashHelper::kSlots);
    }
    static std::shared_ptr<FlashMsg> msg(const std::string& text) {
        return std::make_shared<FlashMsg>(text, 4.0f);
    }
    FlashHelper FH;
};

TEST_F(FlashQueue, AFullQueueDropsNewMessages) {
    for (int i = 0; i < 50; ++i)
        FH.AddMsg(msg("m" + std::to_string(i)));
    const auto extra = msg("extra");
    // AddMsg hands the message back even when it was dropped, so its result does not tell whether
    // it was queued. The count and the lookup by id do.
    EXPECT_EQ(FH.AddMsg(extra), extra);
    EXPECT_EQ(FH.count, 50);
    EXPECT_EQ(FH.FindByMD5ID(extra->md5_id), nullptr);
}

TEST_F(FlashQueue, RemovingMovesTheLaterMessagesUp) {
    const auto A = FH.AddMsg(msg("A"));
    const auto B = FH.AddMsg(msg("B"));
    FH.DelMsg(A);
    EXPECT_EQ(FH.msg_array[0], B);
    // Free slots hold an empty message marked NULL_, not a null pointer, so the last slot can be
    // read after the shift.
    EXPECT_TRUE(FH.msg_array[49]->NULL_);
    EXPECT_EQ(FH.count, 1);
    EXPECT_EQ(FH.FindNext(), B);
}

TEST_F(FlashQueue, RemovingAMessageThatIsNotQueuedChangesNothing) {
    const auto A = FH.AddMsg(msg("A"));
    FH.DelMsg(msg("stranger"));
    FH.DelMsg(nullptr);
    EXPECT_EQ(FH.msg_array[0], A);
    EXPECT_EQ(FH.count, 1);
    FH.DelMsg(A);
    // A second removal finds nothing, so the count stays at 0 and does not go negative.
    FH.DelMsg(A);
    EXPECT_EQ(FH.count, 0);
}

TEST_F(FlashQueue, ClearingEmptiesEveryMessageAndTheNextAddUsesSlotZero) {
    const auto A = FH.AddMsg(msg("A"));
    FH.AddMsg(msg("B"));
    FH.Clear();
    EXPECT_EQ(FH.FindNext(), nullptr);
    EXPECT_EQ(FH.count, 0);
    // Clearing wipes the message objects themselves, so a caller still holding A sees it emptied
    // as well.
    EXPECT_TRUE(A->NULL_);
    EXPECT_TRUE(A->msg.empty());
    const auto C = FH.AddMsg(msg("C"));
    EXPECT_EQ(FH.msg_array[0], C);
}

TEST_F(FlashQueue, TheIdIsTheDigestOfTheTextAndTheHoldExcludesTheFades) {
    // Equal texts share one id, so an id cannot tell two messages with the same text apart.
    EXPECT_EQ(msg("same")->md5_id, msg("same")->md5_id);
    EXPECT_NE(msg("same")->md5_id, msg("other")->md5_id);
    const FlashMsg m("x", 4.0f, 0.5f, 0.5f);
    // 4.0 in total less 0.5 for each fade leaves 3.0 of hold.
    EXPECT_FLOAT_EQ(m.remaining, 3.0f);
    EXPECT_FALSE(m.NULL_);
    EXPECT_TRUE(FlashMsg().NULL_);
    EXPECT_FLOAT_EQ(FlashMsg("x", 2.0f).fadingIN_length, 0.5f);
}

} // namespace
