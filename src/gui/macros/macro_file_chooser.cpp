/*
 * Turns the pipe-separated filter strings into Qt filters and opens Qt's standard save, open and
 * question dialogs over parent_. A cancelled file dialog returns an empty name, which becomes
 * nullopt.
 */
#include "gui/macros/macro_file_chooser.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace zelt::gui {

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts come in caption and pattern pairs, and a trailing caption without patterns is dropped:
  // kExportFilter splits into two parts and yields "SaveFile(*.bin) (*.bin)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Qt separates patterns with spaces, so "*.a;*.b" becomes "*.a *.b".
    patterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(";;");
}

std::optional<std::filesystem::path> QtMacroFileChooser::ChooseExportFile() {
  // The file written is the chosen name with ".bin" appended; the page asks about replacing that
  // one, not the name typed.
  const QString file =
      QFileDialog::getSaveFileName(parent_, QString(), QString(), QtFileFilter(kExportFilter),
                                   nullptr, QFileDialog::DontConfirmOverwrite);
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> QtMacroFileChooser::ChooseImportFile() {
  const QString file =
      QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFileFilter(kImportFilter));
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

bool QtMacroFileChooser::ConfirmOverwrite(const std::filesystem::path& path) {
  const QString name = QString::fromStdString(path.filename().string());
  // Only Yes lets the export replace the file; No or closing the box keeps it.
  return QMessageBox::question(parent_, QString(),
                               QString("%1 already exists. Replace it?").arg(name)) ==
         QMessageBox::Yes;
}

}  // namespace zelt::gui
