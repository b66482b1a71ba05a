// What a screen reader finds in the windows: each window a frame named by its caption; each control with
// its role, its name, its access key and, for readouts and lists, its value as text; the surface's area
// as one object; lines and frames that only draw left out.
#pragma once

namespace vornal::desktop {

// Once, before any window is created.
void installAccessibility();

// Starts the bridge to screen readers, after installAccessibility. The bridge asks the session bus
// whether a screen reader listens (or tries to start a bus) and waits for the answer; started early, that
// wait passes while other work runs on other threads, instead of when the first window's first control is
// made.
void startAccessibilityBridge();

}  // namespace vornal::desktop
