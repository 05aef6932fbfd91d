#pragma once
// The file dialogs of the macro import and export: which file to write or read, and whether an
// export may replace a file that is already there. The page asks through this interface, so its
// tests answer without a dialog.

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace zelt::gui {

class MacroFileChooser {
 public:
  virtual ~MacroFileChooser() = default;
  // The name chosen in the export dialog; nothing when it was cancelled.
  virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
  // The file chosen in the import dialog; nothing when it was cancelled.
  virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
  // True when the user lets the export replace the file `path`.
  virtual bool ConfirmOverwrite(const std::filesystem::path& path) = 0;
};

// The export dialog's filter ("SaveFile(*.bin)|*.bin") and the import dialog's
// ("LoadFile(*.bin)|*.bin") in the form Qt's file dialogs take.
inline constexpr char kExportFilter[] = "SaveFile(*.bin)|*.bin";
inline constexpr char kImportFilter[] = "LoadFile(*.bin)|*.bin";

// "Caption|pattern;pattern" pairs ("A|*.a|B|*.b") as Qt filters ("A (*.a);;B (*.b)").
QString QtFileFilter(const QString& filter);

// The standard dialogs over `parent`.
class QtMacroFileChooser final : public MacroFileChooser {
 public:
  explicit QtMacroFileChooser(QWidget* parent) : parent_(parent) {}
  std::optional<std::filesystem::path> ChooseExportFile() override;
  std::optional<std::filesystem::path> ChooseImportFile() override;
  bool ConfirmOverwrite(const std::filesystem::path& path) override;

 private:
  QWidget* parent_;
};

}  // namespace zelt::gui
