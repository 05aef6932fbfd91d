/*
 * Gathers one PointerDesktop per Linux settings store into a vector; callers receive GNOME first,
 * KDE second and the X server last.
 */
#include "perf/linux/pointer_desktops.h"

namespace zelt {

std::vector<std::unique_ptr<PointerDesktop>> CreatePlatformPointerDesktops() {
  std::vector<std::unique_ptr<PointerDesktop>> desktops;
  desktops.push_back(CreateGnomePointerDesktop());
  desktops.push_back(CreateKdePointerDesktop());
  desktops.push_back(CreateX11PointerDesktop());
  return desktops;
}

}  // namespace zelt
