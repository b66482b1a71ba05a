// What a screen reader finds in the windows: each window a frame named by its caption; each control with
// its role, its name, its access key and, for readouts and lists, its value as text; the surface's area
// as one object; lines and frames that only draw left out.
#pragma once

namespace vornal::desktop {

// Once, before any window is created.
void installAccessibility();

}  // namespace vornal::desktop
