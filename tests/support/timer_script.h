// @file Acting on a blocking dialog from inside its own message loop, through a thread timer.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace glyphora::testing {

// Runs steps from a thread timer, so they run inside whatever message loop the thread is in:
// a test starts a script, then calls a command that blocks in a dialog's loop, and the steps
// act on that dialog. Each step is called on every tick until it returns true; then the next
// one starts. A tick that arrives while a step is still running (a step that itself runs a
// message loop) does not start another step.
//
// If the loop is still running `patienceTicks` ticks after the script began, the script gives
// up: it closes every dialog window of the thread, so that the blocked command returns and the
// test fails instead of hanging.
class TimerScript {
  public:
    using Step = std::function<bool()>;

    explicit TimerScript(std::vector<Step> steps, int patienceTicks = 500);
    ~TimerScript();
    TimerScript(const TimerScript&) = delete;
    TimerScript& operator=(const TimerScript&) = delete;

    // Every step has returned true.
    bool finished() const { return next_ == steps_.size(); }
    bool gaveUp() const { return gaveUp_; }

  private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void tick();
    void giveUp();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticksLeft_;
    bool running_ = false;
    bool gaveUp_ = false;
    UINT_PTR timer_ = 0;
};

} // namespace glyphora::testing
