/*
 * Carries out the steps that every configuration flow shares. BeginFlow and EndFlow bracket each
 * flow that talks to the mouse: the presence timer is off while the flow runs, and EndFlow turns
 * it back on and uncovers the editors only when the last read did not fail. Check, WriteOutcome
 * and CloseSessionAfter turn a Status into a FlowOutcome and keep the error in `failure` for the
 * command line. AdoptImage copies the data buffer's regions into the working copies and checks
 * them, then reloads the editors through the models so that each view is told once.
 */
#include "app/flow_context.h"

#include <cstdint>

#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "device/device_memory.h"
#include "keys/function_captions.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

// The pressed-button pause lasts 11 × 10 ms = 110 ms, and window messages run after each slice so
// the window keeps answering.
constexpr std::uint32_t kPressPauses = 11;
constexpr std::uint32_t kPressPauseMs = 10;

}  // namespace

void FlowContext::SetTimer(PresenceTimer timer, bool running) {
  SetPresenceTimer(state, ui, timer, running);
}

void FlowContext::WatchFromNowOn() {
  SetTimer(PresenceTimer::kStartup, false);
  SetTimer(PresenceTimer::kPresence, true);
}

void FlowContext::BeginFlow() {
  // The presence timer stops before anything is covered, so no presence check runs while the flow
  // uses the link.
  SetTimer(PresenceTimer::kPresence, false);
  ui.ShowOverlays();
  ui.ShowProgress();
}

void FlowContext::EndFlow() {
  ui.HideProgress();
  WatchFromNowOn();
  // After a failed read the timers are still restored, but the overlays stay and the navigation is
  // not told, because the editors hold the remains of that read.
  if (state.read_failed) return;
  // The first configuration shown opens its key mode's page before the overlays go.
  state.navigation->ConfigurationShown();
  ui.HideOverlays();
}

bool FlowContext::Check(const Status& status) {
  // Only a failing status writes `failure`, and each failure overwrites the one before; an ok
  // status leaves an earlier failure in place.
  if (!status) failure = status.error();
  return status.ok();
}

FlowOutcome FlowContext::WriteOutcome(const Status& written, FlowOutcome otherwise) {
  // Check stores the error in both failure cases; for example, kNotTaken gives kVerifyFailed with
  // Str109, while any other kind gives `otherwise` without a message.
  if (Check(written)) return FlowOutcome::kDone;
  if (written.error().kind != ErrorKind::kNotTaken) return otherwise;
  ui.ShowMessage("Str109");
  return FlowOutcome::kVerifyFailed;
}

FlowOutcome FlowContext::CloseSessionAfter(FlowOutcome outcome) {
  const Status closed = CloseSession(link);
  // The session is closed whatever the outcome. Because of the short-circuit, a close failure is
  // checked and stored only after kDone, which it turns into kSessionNotClosed, so it never
  // replaces an earlier failure.
  if (outcome != FlowOutcome::kDone || Check(closed)) return outcome;
  return FlowOutcome::kSessionNotClosed;
}

void FlowContext::PressPause() {
  for (std::uint32_t i = 0; i < kPressPauses; ++i) {
    clock.SleepMs(kPressPauseMs);
    ui.ProcessMessages();
  }
}

bool FlowContext::NoDeviceAtButton() {
  if (link.has_device()) return false;
  ui.ShowMessage("Str020");
  return true;
}

void FlowContext::AdoptImage(bool full) {
  AdoptRegions(full);
  DataBufToUI();
}

void FlowContext::AdoptRegions(bool full) {
  // The parameter sections are always copied and checked. The macro pages and the fire regions are
  // copied only for a full image, and the macro slots are then rebuilt from both macro page
  // copies.
  WorkingCopies& copies = state.copies;
  CopyParameterRegions(state.data_buf, copies);
  CheckParameterASection(copies.section_a);
  CheckParameterBSection(copies.section_b);
  CheckProfileSection(copies.profile);
  CheckFireKeySection(copies.fire_key);
  if (full) {
    CopyMacroAndFireRegions(state.data_buf, copies);
    state.macro_slots.ReadAndRefreshMacro(copies.macro_pages_a, copies.macro_pages_b);
  }
}

FlowOutcome FlowContext::WriteProfileFile(const std::filesystem::path& target,
                                          std::span<const std::uint8_t> bytes) {
  const Status written = WriteFileAtomic(target, bytes);
  if (written) return FlowOutcome::kDone;
  ui.ShowFileError(written.error().Text());
  return FlowOutcome::kFileError;
}

bool FlowContext::ProfileMayBeWritten(const std::filesystem::path& file, ProfileFileCheck check,
                                      std::optional<std::array<std::uint8_t, 2>> mouse_codes,
                                      std::string_view target) {
  // `check` is a copy, so problems added here never reach the caller. A mismatch with the
  // connected mouse is reported in place of the acceptance test, never alongside it.
  if (check.codes) {
    const auto codes_text = [](std::array<std::uint8_t, 2> codes) {
      return HexText(codes[0], 2) + " " + HexText(codes[1], 2);
    };
    const std::string carried =
        "its vendor and product codes (" + codes_text(*check.codes) + ") are ";
    if (mouse_codes && *check.codes != *mouse_codes) {
      check.problems.push_back(carried + "not the mouse's (" + codes_text(*mouse_codes) + ")");
    } else if (!state.CodesAccepted(*check.codes)) {
      check.problems.push_back(carried + "not ones this program configures");
    }
  }
  if (check.problems.empty()) return true;
  // For example, the user is asked "p.bin did not pass the checks of a profile:", then one "- "
  // line per problem, then "Write it to the mouse anyway?".
  std::string question = file.string() + " did not pass the checks of a profile:";
  for (const std::string& problem : check.problems) question += "\n- " + problem;
  question += "\nWrite it to " + std::string(target) + " anyway?";
  return ui.AskYesNo(question);
}

void FlowContext::DataBufToUI() {
  // The editors read the working copies inside the models' change, and the AIM index is taken
  // again from the new captions.
  ReloadEditors([this] {
    state.editors.ReadFrom(state.copies);
    RefreshCaptionsAndAim();
  });
}

void FlowContext::ShowEditors() { ReloadEditors({}); }

void FlowContext::ReloadEditors(const std::function<void()>& read) {
  state.models->Reload(read);
  state.navigation->EditorsShown();
}

void FlowContext::RefreshPointerSettings() {
  if (state.pointer_settings) state.pointer_settings->Refresh();
}

void FlowContext::ApplyPointerSettings() {
  // A store that refuses the write is not the mouse's failure: the desktops were still set, and
  // the window keeps silent about it as it does about the registry.
  if (state.pointer_settings) static_cast<void>(state.pointer_settings->Apply());
}

void FlowContext::RefreshCaptionsAndAim() { state.models->buttons.TakeAimFromCaptions(); }

void FlowContext::PutAimKeyCodes() {
  state.models->buttons.PutAimKeyCodes(state.driver_only(), state.editors.fire_key.continuous());
}

std::string FlowContext::CaptionOf(std::string_view code) const { return state.CaptionOf(code); }

}  // namespace zelt
