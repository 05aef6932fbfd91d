#pragma once
// What the fuzz targets of named settings share: the editors of a mouse holding built-in image 1,
// as a connect leaves them, in language 1.

#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "app/editor_models.h"
#include "app/language.h"
#include "app/ui_resources.h"
#include "config/builtin_images.h"

namespace zelt::fuzz {

struct MouseEditors {
  MouseEditors() : state(Settings{}, Language1(), {}) {
    CopyParameterRegions(BuiltinImage(1), state.copies);
    state.editors.ReadFrom(state.copies);
    state.models->Refresh();
  }
  static const Language& Language1() {
    static const Language language = [] {
      auto resources = UiResources::BuiltIn();
      if (!resources) {
        std::fprintf(stderr, "%s\n", resources.error().Text().c_str());
        std::abort();
      }
      return resources->language(1);
    }();
    return language;
  }

  AppState state;
};

}  // namespace zelt::fuzz
