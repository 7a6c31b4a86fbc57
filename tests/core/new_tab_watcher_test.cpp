// @file The new-tab watcher's transitions, driven by notification sequences against a fake host.
#include "core/new_tab_watcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// Each id has a bit set above the low 32, so storing or comparing ids in a narrower type would
// change them and the cases would show it.
constexpr BufferId A = 0x1'0000'0001;
constexpr BufferId B = 0x1'0000'0002;
constexpr BufferId C = 0x1'0000'0003;
// Same low 32 bits as A: tells a full-width comparison from a truncated one.
constexpr BufferId A_HIGH = 0x2'0000'0001;
// Stands for a notification the watcher has no rule for. The cases send it before the ready code,
// while watching and after the shutdown, and expect no call and no change each time.
constexpr std::uint32_t OTHER_CODE = 1002;

// Answers like the host and writes down what the watcher asks and offers.
class FakeHost final : public WatcherHost {
  public:
    bool autoShow = true;
    BufferId current = 0;
    bool hasExtension = false;
    std::string calls; // "id", "ext" and "dialog", blank-separated, in order

    bool autoShowOnNewTab() override { return autoShow; }
    BufferId currentBufferId() override {
        note("id");
        return current;
    }
    bool currentNameHasExtension() override {
        note("ext");
        return hasExtension;
    }
    void showSelectionDialog() override { note("dialog"); }

  private:
    void note(const char* call) { calls += (calls.empty() ? "" : " ") + std::string(call); }
};

// The host's state while one notification is handled, and what the watcher should do with it.
struct Step {
    std::uint32_t code;
    BufferId current = 0;
    bool hasExtension = false;
    // The buffer id that comes with the notification itself. The cases use it for closing, where
    // the current buffer may be another one.
    BufferId idFrom = 0;
    // Set anew for each step, so switching it off in one step does not last into the next.
    bool autoShow = true;
    const char* expectedCalls = "";
};

// Leaves idFrom at 0: the buffer has to come from currentBufferId(), and a watcher that took the
// notification's id would record the wrong one.
Step ready(BufferId current, bool hasExtension, const char* expected, bool autoShow = true) {
    return {NPPN_READY, current, hasExtension, 0, autoShow, expected};
}
Step activated(BufferId current, bool hasExtension, const char* expected, bool autoShow = true) {
    return {NPPN_BUFFERACTIVATED, current, hasExtension, 0, autoShow, expected};
}
Step closing(BufferId idFrom, bool autoShow = true) {
    // The current buffer is some other one: the watcher must use idFrom, not ask.
    return {NPPN_FILEBEFORECLOSE, C, false, idFrom, autoShow, ""};
}
Step shutdown() {
    return {NPPN_BEFORESHUTDOWN, A, false, 0, true, ""};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // The recorded ids in the order they were recorded, which the comparison includes. In the case
    // with a reused id, A is closed and activated again and so ends up behind B.
    std::vector<BufferId> seenAfter;
    WatcherState stateAfter;
};

// How to read the expected calls: "id" alone means the buffer was already recorded, "id ext" a new
// one whose name has an extension, "id ext dialog" a new one that is offered, and an empty text
// that the watcher did not ask. Ready forgets the earlier buffers first, so A is offered again at
// a second ready. In the full-width case, closing A_HIGH removes only that id: A is still known
// afterwards and A_HIGH is new again.
const Case CASES[] = {
    {"NothingBeforeReady",
     {activated(A, false, ""), closing(A), {OTHER_CODE, A, false, 0, true, ""}},
     {},
     WatcherState::Waiting},
    {"ReadyOffersTheCurrentBufferWithoutMembershipTest",
     {ready(A, false, "id ext dialog"), ready(A, false, "id ext dialog")},
     {A},
     WatcherState::Watching},
    {"ReadyOnABufferWithAnExtensionRecordsItAndOpensNothing",
     {ready(A, true, "id ext"), activated(A, true, "id")},
     {A},
     WatcherState::Watching},
    {"ReadyWithAutoShowOffOnlyEmpties",
     {ready(A, false, "id ext dialog"), activated(B, true, "id ext"), ready(C, false, "", false)},
     {},
     WatcherState::Watching},
    {"EachBufferIsOfferedOnceAndOnlyUnseenOnesAreAskedTheirExtension",
     {ready(A, false, "id ext dialog"), activated(B, true, "id ext"),
      activated(C, false, "id ext dialog"), activated(A, false, "id"), activated(B, true, "id"),
      activated(C, false, "id")},
     {A, B, C},
     WatcherState::Watching},
    {"ANameThatLaterLosesItsExtensionIsNotOfferedAgain",
     {ready(A, true, "id ext"), activated(A, false, "id")},
     {A},
     WatcherState::Watching},
    {"CloseRemovesTheIdSoAReusedIdIsNewAgain",
     {ready(A, false, "id ext dialog"), activated(B, true, "id ext"), closing(A),
      activated(A, false, "id ext dialog")},
     {B, A},
     WatcherState::Watching},
    {"CloseKeepsTheOrderOfTheOthersAndIgnoresUnknownIds",
     {ready(A, true, "id ext"), activated(B, true, "id ext"), activated(C, true, "id ext"),
      closing(B), closing(0x7'0000'0000)},
     {A, C},
     WatcherState::Watching},
    {"AutoShowOffRecordsNothing",
     {ready(A, false, "id ext dialog"), activated(B, false, "", false),
      activated(B, false, "id ext dialog")},
     {A, B},
     WatcherState::Watching},
    {"AutoShowOffRemovesNothingUntilTheNextReady",
     {ready(A, false, "id ext dialog"), closing(A, false), activated(A, false, "id"),
      ready(A, false, "id ext dialog")},
     {A},
     WatcherState::Watching},
    {"OtherCodesDoNothing",
     {ready(A, true, "id ext"), {OTHER_CODE, B, false, A, true, ""}},
     {A},
     WatcherState::Watching},
    {"ShutdownStopsEverythingUntilTheNextReady",
     {ready(A, true, "id ext"),
      shutdown(),
      activated(B, false, ""),
      closing(A),
      {OTHER_CODE, B, false, 0, true, ""}},
     {A},
     WatcherState::Stopped},
    {"ReadyAfterShutdownWatchesAgain",
     {ready(A, true, "id ext"), shutdown(), ready(B, false, "id ext dialog"),
      activated(A, true, "id ext")},
     {B, A},
     WatcherState::Watching},
    {"ShutdownBeforeReadyStops", {shutdown(), activated(A, false, "")}, {}, WatcherState::Stopped},
    {"IdsAreComparedAtFullWidth",
     {ready(A, true, "id ext"), activated(A_HIGH, false, "id ext dialog"), closing(A_HIGH),
      activated(A, true, "id"), activated(A_HIGH, false, "id ext dialog")},
     {A, A_HIGH},
     WatcherState::Watching},
    {"IdZeroIsAnIdLikeAnyOther",
     {ready(0, false, "id ext dialog"), activated(0, false, "id"), closing(0),
      activated(0, false, "id ext dialog")},
     {0},
     WatcherState::Watching},
};

// GoogleTest finds this through the namespace of Case. Without it a failure would print the
// parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WatcherTransitionTest : public ::testing::TestWithParam<Case> {};

TEST_P(WatcherTransitionTest, AsksRecordsAndOffersAsExpected) {
    const Case& c = GetParam();
    // One watcher and one host serve all steps of a case, so what a step records decides what
    // later steps ask. Each case starts with new ones.
    NewTabWatcher watcher;
    FakeHost host;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // The host's answers are set before the notification, because the watcher asks for them
        // while it handles it.
        host.autoShow = step.autoShow;
        host.current = step.current;
        host.hasExtension = step.hasExtension;
        // Cleared for each step, so the expected text names only the calls of that step.
        host.calls.clear();
        onHostNotification(watcher, host, step.code, step.idFrom);
        EXPECT_EQ(host.calls, step.expectedCalls) << "step " << i << ", code " << step.code;
    }
    EXPECT_EQ(watcher.seenBuffers, c.seenAfter);
    EXPECT_EQ(watcherState(watcher), c.stateAfter);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so a new case
// needs a name without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Sequences, WatcherTransitionTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the dialog the way a real one may: by letting the host deliver another activation
// of the same buffer before showSelectionDialog returns.
class ReentrantHost final : public WatcherHost {
  public:
    // Not owned, and to be set before the first notification, since opening the dialog uses it
    // without a test for null.
    NewTabWatcher* watcher = nullptr;
    int dialogs = 0;
    int extensionRequests = 0;

    bool autoShowOnNewTab() override { return true; }
    BufferId currentBufferId() override { return B; }
    bool currentNameHasExtension() override {
        ++extensionRequests;
        return false;
    }
    void showSelectionDialog() override {
        // Only once, so that a watcher that records too late fails instead of recursing.
        if (++dialogs == 1) {
            // Runs inside the outer notification, at the moment when B has to be recorded already.
            onHostNotification(*watcher, *this, NPPN_BUFFERACTIVATED, 0);
        }
    }
};

TEST(WatcherReentryTest, BufferIsRecordedBeforeTheDialogOpens) {
    NewTabWatcher watcher;
    ReentrantHost host;
    host.watcher = &watcher;
    // Set directly instead of sending NPPN_READY, which would offer and record B itself, so that
    // the activation below would find it already seen.
    watcher.hostReady = true;
    onHostNotification(watcher, host, NPPN_BUFFERACTIVATED, 0);
    // The outer activation asks for the extension once and opens one dialog. The inner one finds B
    // recorded and asks no further. Recording only after the dialog would make both counts 2.
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(host.extensionRequests, 1);
    EXPECT_EQ(watcher.seenBuffers, std::vector<BufferId>{B});
}

} // namespace
} // namespace glyphora
