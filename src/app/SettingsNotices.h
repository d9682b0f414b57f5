#pragma once

class SplashScreen;

// Where what the settings store has to tell the user shows during a run (a wait for its lock,
// a write that failed, a damaged file set aside): on the splash while it is up, and in the
// frame's status bar. Painted at once, since the wait it may tell of holds the thread.
namespace SettingsNotices {

// From now on, for the rest of the run; `splash` while it lives.
void install(SplashScreen *splash);

} // namespace SettingsNotices
