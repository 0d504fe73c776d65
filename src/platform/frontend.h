// The link between the emulated PC and whatever shows it: the active front-end's hooks.
#pragma once

#include <functional>
#include <string>

namespace quendix {

// A front-end shows the display memory and feeds the console and the mouse driver.
// Every hook may be empty.
struct FrontendHooks {
  std::string name;
  // Turns pending host input into console bytes, Ctrl state and mouse counters. Never blocks.
  std::function<void()> pump;
  // Shows the display memory as it is now.
  std::function<void()> present;
  // Called when the program waits for input: sleep until host input arrives or IdleWaitMs has
  // passed (or, headless, deliver the next scripted event, or fail when there is none).
  std::function<void()> idle;
  // Gives the host screen back (called before the program ends).
  std::function<void()> shutdown;
  // Names what is shown: the window's title, a terminal's title.
  std::function<void(const std::string& title)> title;
};

// The longest a wait step sleeps when nothing sooner is due, so that a change no input reports
// is still seen within a second.
constexpr int kLongestIdleMs = 1000;

// Makes hooks the active front-end; the previous one is not shut down.
void ActivateFrontend(FrontendHooks hooks);
FrontendHooks& ActiveFrontend();
// Shuts the active front-end down and leaves a quiet one in its place.
void ShutdownFrontend();

// Pumps input (at most once a millisecond) and, at most about 60 times a second, presents the screen.
void PumpFrontend();
// Gives the active front-end's window (or terminal) the title, where it has one.
void SetFrontendTitle(const std::string& title);
// Presents the screen now, whatever the rate.
void PresentNow();
// Asks for the screen to be presented at the next pump, whatever the rate: timed playback shows
// every frame it draws this way, even above the usual rate.
void RequestPresent();
// One step of waiting for input: pump, present at once what changed, then idle until input
// arrives, a playback tick is due or wait_ms have passed (at most kLongestIdleMs).
void IdleStep(int wait_ms = kLongestIdleMs);
// How long the idle hook may sleep: wanted_ms, or less when the wait step ends sooner or a
// playback tick is due sooner.
int IdleWaitMs(int wanted_ms);

}  // namespace quendix
