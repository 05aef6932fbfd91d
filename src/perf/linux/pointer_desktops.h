#pragma once
// The desktops of a Linux session that can hold pointer settings, in the order they are asked and
// applied: GNOME (GSettings), KDE (kcminputrc and kdeglobals), the X server (pointer control).
// Each is present even where its piece is missing and then skips silently.

#include <memory>
#include <vector>

#include "perf/pointer_desktop.h"

namespace zelt {

std::unique_ptr<PointerDesktop> CreateGnomePointerDesktop();
std::unique_ptr<PointerDesktop> CreateKdePointerDesktop();
std::unique_ptr<PointerDesktop> CreateX11PointerDesktop();

}  // namespace zelt
