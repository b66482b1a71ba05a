// Whether something maximises the program's windows: a window manager on X11, the platform itself
// elsewhere (a Wayland compositor, the offscreen platform).
#pragma once

namespace vornal::desktop {

bool windowsGetMaximised();

}  // namespace vornal::desktop
