#pragma once
// The main window's common dialog: it asks the user for the name of a file to open or to save.
// Every file dialog of the program goes through here, so that tests can record and answer them.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace kp {

// One entry of a dialog's list of file types: what the user reads and the names it shows.
struct FileFilter {
  std::string description;  // "File Kestrindel Pro (*.kxd)"
  std::string pattern;      // "*.kxd"; several patterns are separated by ";"
  bool operator==(const FileFilter&) const = default;
};

// A filter list written "description|pattern|description|pattern..." (a trailing description
// without its pattern is dropped).
std::vector<FileFilter> parseFilterList(std::string_view text);

struct FileDialogRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string defaultExtension;  // without the dot; added to a name typed without extension
  bool overwritePrompt = false;  // save: ask before an existing file is replaced
};

// `path` with ".extension" added when its file name has no extension of its own.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;
  // The chosen file (UTF-8 path), or nothing when the user pressed Cancel.
  virtual std::optional<std::string> ShowOpen(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ShowSave(const FileDialogRequest& request) = 0;
};

// Records every dialog and answers from a script: each answer is the name the user typed (the
// default extension is added as the real dialog adds it) or nothing for Cancel. With an empty
// script it answers Cancel.
class RecordingCommonDialog : public CommonDialog {
 public:
  enum class Kind { Open, Save };
  struct Shown {
    Kind kind;
    FileDialogRequest request;
  };
  std::optional<std::string> ShowOpen(const FileDialogRequest& request) override;
  std::optional<std::string> ShowSave(const FileDialogRequest& request) override;

  std::vector<Shown> shown;
  std::deque<std::optional<std::string>> answers;

 private:
  std::optional<std::string> answer(Kind kind, const FileDialogRequest& request);
};

// The toolkit's file dialog, modal over `parent`.
class QtCommonDialog : public CommonDialog {
 public:
  explicit QtCommonDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> ShowOpen(const FileDialogRequest& request) override;
  std::optional<std::string> ShowSave(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> show(bool save, const FileDialogRequest& request);
  QWidget* parent_;
};

// The program-wide dialog. Until one is set it is a RecordingCommonDialog that cancels, so that
// nothing ever waits on a person in tests; the program sets the real one at start-up.
CommonDialog& commonDialog();
void setCommonDialog(CommonDialog* dialog);  // nullptr restores the built-in recorder

}  // namespace kp
