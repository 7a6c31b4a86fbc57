// @file Steps run from a thread timer, with a way out when a dialog never closes.
#include "support/timer_script.h"

#include "support/thread_windows.h"

#include <cstdio>
#include <map>
#include <string>

namespace glyphora::testing {
namespace {

constexpr UINT TICK_MS = 10;

// Thread timers carry no user data: the callback finds its script by the timer id.
std::map<UINT_PTR, TimerScript*>& runningScripts() {
    static std::map<UINT_PTR, TimerScript*> scripts;
    return scripts;
}

} // namespace

TimerScript::TimerScript(std::vector<Step> steps, int patienceTicks)
    : steps_(std::move(steps)), ticksLeft_(patienceTicks) {
    timer_ = ::SetTimer(nullptr, 0, TICK_MS, onTimer);
    runningScripts()[timer_] = this;
}

TimerScript::~TimerScript() {
    ::KillTimer(nullptr, timer_);
    runningScripts().erase(timer_);
}

void CALLBACK TimerScript::onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto found = runningScripts().find(timer);
    if (found != runningScripts().end()) {
        found->second->tick();
    }
}

void TimerScript::tick() {
    if (gaveUp_) {
        return;
    }
    if (--ticksLeft_ < 0) {
        giveUp();
        return;
    }
    if (running_ || finished()) {
        return;
    }
    running_ = true;
    if (steps_[next_]()) {
        ++next_;
    }
    running_ = false;
}

void TimerScript::giveUp() {
    gaveUp_ = true;
    // What it waited in, and what was open: the test's own failure says only that it gave up.
    std::wstring open;
    for (const HWND dialog : threadWindows(L"#32770")) {
        open += (open.empty() ? L"\"" : L", \"") + windowText(dialog) + L"\"";
    }
    std::fwprintf(stderr, L"timer script: gave up %ls step %zu of %zu; dialogs open: %ls\n",
                  finished() ? L"after" : L"in", finished() ? next_ : next_ + 1, steps_.size(),
                  open.empty() ? L"none" : open.c_str());
    for (const HWND dialog : threadWindows(L"#32770")) {
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
        if (::IsWindow(dialog)) {
            ::DestroyWindow(dialog);
        }
    }
}

} // namespace glyphora::testing
