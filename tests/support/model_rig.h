#pragma once
// The application state with its editor models over a built-in image, shown as a read shows it,
// in built-in language 1: the model tests act on it as a person would and look at the controls.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/editor_models.h"
#include "app/language.h"
#include "config/builtin_images.h"
#include "support/built_in_language.h"

namespace zelt::test_support {

struct ModelRig {
  explicit ModelRig(const DataBuf& image = BuiltinImage(1), Settings settings = {})
      : language(test_support::BuiltInLanguage(1)),
        state(std::move(settings), language, "/nonexistent") {
    Show(image);
  }

  void Show(const DataBuf& image) {
    CopyParameterRegions(image, state.copies);
    // As a read does: the editors, the AIM index from the captions, then the models.
    state.editors.ReadFrom(state.copies);
    state.editors.buttons.RefreshAimKey(
        [this](std::string_view code) { return state.CaptionOf(code); }, language.Text("Str222"));
    models().Refresh();
  }

  // Counts the times a model tells its views of a change, for as long as the rig lives.
  template <typename Model>
  void Count(Model& model) {
    subscriptions.push_back(
        std::make_shared<typename Model::Subscription>(model.Subscribe([this] { ++changes; })));
  }

  EditorModels& models() { return *state.models; }

  const Language& language;
  AppState state;
  int changes = 0;
  std::vector<std::shared_ptr<void>> subscriptions;
};

}  // namespace zelt::test_support
