// XInput2 raw events on the root window: they reach a client whichever window has the focus, so
// keys and buttons are seen system-wide without grabbing anything, and they arrive under Xvfb
// from XTEST (xdotool) as from a real keyboard. Keysyms are looked up when each key arrives, so a
// layout change during a recording is followed.
//
// The capture announces XInput 2.2: to a client of 2.0 the server sends no raw event while
// another client holds a grab, so the release of every click into another application's window
// (its implicit grab) and of keys under a grab would be lost. From 2.2 on raw events come
// whatever grabs exist.

#include <poll.h>
#include <unistd.h>

#include <bitset>
#include <string>
#include <thread>

#include "macros/input_capture.h"
#include "macros/linux/x11_keysyms.h"

// Xlib defines macros that clash with our names: it comes last, and its Status goes.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#undef Status

namespace zelt {
namespace {

// The XInput version the capture needs: raw events whatever grabs exist.
constexpr int kXiMajor = 2;
constexpr int kXiMinor = 2;

// X button numbers of the recorded buttons: 8 is the first extra button (back), 9 the second.
bool ButtonOf(int x_button, MouseButton& button) {
  switch (x_button) {
    case 1:
      button = MouseButton::kLeft;
      return true;
    case 2:
      button = MouseButton::kMiddle;
      return true;
    case 3:
      button = MouseButton::kRight;
      return true;
    case 8:
      button = MouseButton::kBackward;
      return true;
    case 9:
      button = MouseButton::kForward;
      return true;
    default:
      return false;
  }
}

class X11InputCapture final : public InputCapture {
 public:
  explicit X11InputCapture(std::string display) : display_name_(std::move(display)) {}
  ~X11InputCapture() override { Stop(); }

  Status Start(InputSink& sink) override {
    if (thread_.joinable()) return Error{"input capture", "already capturing"};
    display_ = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
    if (!display_) return Error{"XOpenDisplay", "no X server to capture from"};
    int event_base = 0, error_base = 0;
    int major = kXiMajor, minor = kXiMinor;
    if (!XQueryExtension(display_, "XInputExtension", &xi_opcode_, &event_base, &error_base) ||
        XIQueryVersion(display_, &major, &minor) != Success) {
      Close();
      return Error{"XIQueryVersion", "the X server has no XInput2"};
    }
    if (major < kXiMajor || (major == kXiMajor && minor < kXiMinor)) {
      Close();
      return Error{"XIQueryVersion", "the X server's XInput " + std::to_string(major) + "." +
                                         std::to_string(minor) +
                                         " loses releases under grabs; recording needs 2.2"};
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    // The selection is in force once the server has seen it; events from then on are delivered.
    XSync(display_, False);
    held_.reset();
    if (pipe(wake_) != 0) {
      Close();
      return Error{"pipe", "cannot make the capture thread's wake-up pipe"};
    }
    thread_ = std::thread([this, &sink] { Run(sink); });
    return Ok();
  }

  void Stop() override {
    if (!thread_.joinable()) return;
    const char byte = 0;
    (void)!write(wake_[1], &byte, 1);
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    Close();
  }

 private:
  void Close() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

  void Run(InputSink& sink) {
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
      while (XPending(display_) > 0) Deliver(sink);
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[0].revents & (POLLERR | POLLHUP)) return;  // the server went away
      if (fds[1].revents != 0) {
        // Stopped: what happened before the stop still counts. The round trip brings every event
        // the server sent before it, such as the press of the key that stopped the recording.
        XSync(display_, False);
        while (XPending(display_) > 0) Deliver(sink);
        return;
      }
    }
  }

  void Deliver(InputSink& sink) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xi_opcode_ ||
        !XGetEventData(display_, cookie))
      return;
    const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
    switch (cookie->evtype) {
      case XI_RawKeyPress:
      case XI_RawKeyRelease: {
        const bool down = cookie->evtype == XI_RawKeyPress;
        const auto keycode = static_cast<KeyCode>(raw->detail);
        // A release of a key that is not down (XTEST repeats some) or was pressed before the
        // capture began says nothing a recording can use.
        if (!down && !held_[keycode]) break;
        held_[keycode] = down;
        const KeySym keysym = XkbKeycodeToKeysym(display_, keycode, 0, 0);
        sink.OnKeyMessage(KeysymToVirtualKey(keysym), down);
        break;
      }
      case XI_RawButtonPress:
      case XI_RawButtonRelease: {
        MouseButton button;
        if (ButtonOf(raw->detail, button))
          sink.OnMouseButton(button, cookie->evtype == XI_RawButtonPress);
        break;
      }
      default:
        break;
    }
    XFreeEventData(display_, cookie);
  }

  std::string display_name_;
  Display* display_ = nullptr;
  int xi_opcode_ = 0;
  int wake_[2] = {-1, -1};
  std::bitset<256> held_;  // keycodes down, as this capture saw them
  std::thread thread_;
};

}  // namespace

std::unique_ptr<InputCapture> CreateX11InputCapture(std::string display) {
  return std::make_unique<X11InputCapture>(std::move(display));
}

}  // namespace zelt
