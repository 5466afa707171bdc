/*
 * Asks the user for a file to open or save through one replaceable dialog object. A caller takes
 * the current dialog from commonDialog() and hands it a request; the recorder answers from its
 * script, while the Qt one runs a modal file dialog. Both end in withDefaultExtension, so a
 * scripted name and a typed one come back in the same form. The current dialog is a plain pointer
 * that is not owned here, so an object set with setCommonDialog must outlive its use.
 */
#include "platform/widgets/common_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace kp {

namespace {

RecordingCommonDialog builtIn;
CommonDialog* current = &builtIn;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The toolkit reads a filter's names from the last parenthesised part of its text.
QString toolkitFilter(const FileFilter& f) {
  const QString description = q(f.description);
  const QString names = q(f.pattern).replace(';', ' ');
  // A description that already ends with its names is used as it stands, so the names do not
  // appear twice: "Text (*.txt)" stays, while "Text" with "*.txt" becomes "Text (*.txt)".
  if (description.endsWith("(" + names + ")")) return description;
  return description + " (" + names + ")";
}

}  // namespace

std::vector<FileFilter> parseFilterList(std::string_view text) {
  std::vector<FileFilter> out;
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= lets a text that ends in a bar yield an empty last part: "A|" gives "A" and "", which
  // still form a pair. An empty text gives one empty part and so no filter.
  while (start <= text.size()) {
    const size_t bar = text.find('|', start);
    const size_t end = bar == std::string_view::npos ? text.size() : bar;
    parts.emplace_back(text.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  for (size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back({parts[i], parts[i + 1]});
  return out;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty() || path.empty()) return path;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A leading dot names a hidden file, not an extension.
  const size_t dot = name.find_last_of('.');
  // With "txt" as the extension, "a.doc" and "a." come back unchanged and ".rc" becomes ".rc.txt".
  // A path that ends in a slash has no name to extend.
  if (name.empty() || (dot != std::string::npos && dot > 0)) return path;
  return path + "." + extension;
}

std::optional<std::string> RecordingCommonDialog::ShowOpen(const FileDialogRequest& request) {
  return answer(Kind::Open, request);
}

std::optional<std::string> RecordingCommonDialog::ShowSave(const FileDialogRequest& request) {
  return answer(Kind::Save, request);
}

std::optional<std::string> RecordingCommonDialog::answer(Kind kind,
                                                         const FileDialogRequest& request) {
  // The request is recorded before the script is looked at, so a cancelled dialog is listed too.
  shown.push_back({kind, request});
  if (answers.empty()) return std::nullopt;
  std::optional<std::string> typed = answers.front();
  answers.pop_front();
  if (!typed) return std::nullopt;
  return withDefaultExtension(*typed, request.defaultExtension);
}

std::optional<std::string> QtCommonDialog::ShowOpen(const FileDialogRequest& request) {
  return show(false, request);
}

std::optional<std::string> QtCommonDialog::ShowSave(const FileDialogRequest& request) {
  return show(true, request);
}

std::optional<std::string> QtCommonDialog::show(bool save, const FileDialogRequest& request) {
  QFileDialog dialog(parent_, q(request.title), QDir::currentPath());
  dialog.setObjectName("CD1");
  // The toolkit's own dialog everywhere, so that it looks and answers the same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  QStringList filters;
  for (const FileFilter& f : request.filters) filters << toolkitFilter(f);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(q(request.defaultExtension));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return withDefaultExtension(chosen.front().toStdString(), request.defaultExtension);
}

CommonDialog& commonDialog() { return *current; }
void setCommonDialog(CommonDialog* dialog) { current = dialog ? dialog : &builtIn; }

}  // namespace kp
