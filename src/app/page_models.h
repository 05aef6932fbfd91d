#pragma once
// What the window's pages work on, handed to each page instead of the whole application state:
// the models they show, the flows and recordings their buttons start, the libraries they read
// and the texts of the current language. Every reference is the session's and outlives the
// pages.

#include "app/config_flows.h"
#include "app/editor_models.h"
#include "app/fire_page_flows.h"
#include "app/fire_recording.h"
#include "app/macro_recording.h"
#include "fire/fire_editor.h"
#include "fire/fire_page.h"
#include "fire/gun_key_library_model.h"
#include "keys/key_test.h"
#include "macros/macro_editor.h"
#include "macros/macro_library.h"
#include "util/string_table.h"

namespace zelt {

struct PageModels {
  EditorModels& editors;
  MacroEditor& macro_editor;
  MacroLibrary& macro_library;
  GunListModel& gun_list;
  FirePage& fire_page;
  FireEditor& fire_editor;
  ConfigFlows& flows;
  FirePageFlows& fire_page_flows;
  MacroRecording& macro_recording;
  FireRecording& fire_recording;
  KeyTest& key_test;
  // The current language: the same object whichever language is switched to.
  const StringTable& texts;
};

}  // namespace zelt
