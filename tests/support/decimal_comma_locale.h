#pragma once
// The C library's locale set to one that writes decimals with a comma, as a German or Italian
// desktop has, for the life of one object: the machine's de_DE.UTF-8, or one made with localedef
// in a folder of the object's own when the machine lacks it.
//
//   KP_UNDER_DECIMAL_COMMA(comma);   // skips only when there is no localedef to make one
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace kp::test {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    before_ = std::setlocale(LC_ALL, nullptr);
    savedLcAll_ = env("LC_ALL");
    savedLocPath_ = env("LOCPATH");
    ::setenv("LC_ALL", kName, 1);
    // As the toolkit does at start: the locale the environment names.
    if (apply()) return;

    namespace fs = std::filesystem;
    const char* tools[] = {"/usr/bin/localedef", "/usr/sbin/localedef", "/bin/localedef"};
    std::string localedef;
    for (const char* t : tools)
      if (fs::exists(t)) localedef = t;
    if (localedef.empty()) {
      missingTool_ = true;
      problem_ = "the machine has no decimal-comma locale and no localedef to make one";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "kp-locale-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      problem_ = "no folder to make the locale in";
      return;
    }
    folder_ = pattern;
    // localedef answers 1 for mere warnings about the source; whether the locale loads decides.
    const std::string command = localedef + " -i de_DE -f UTF-8 '" + folder_ + "/" + kName +
                                "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    ::setenv("LOCPATH", folder_.c_str(), 1);
    if (!apply()) problem_ = "localedef did not make a usable " + std::string(kName);
  }
  ~DecimalCommaLocale() {
    restore("LC_ALL", savedLcAll_);
    restore("LOCPATH", savedLocPath_);
    std::setlocale(LC_ALL, before_.c_str());
    if (!folder_.empty()) {
      std::error_code ignore;
      std::filesystem::remove_all(folder_, ignore);
    }
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool active() const { return active_; }
  bool missingTool() const { return missingTool_; }
  const std::string& problem() const { return problem_; }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";

  static std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& v) {
    if (v)
      ::setenv(name, v->c_str(), 1);
    else
      ::unsetenv(name);
  }
  bool apply() {
    active_ = std::setlocale(LC_ALL, "") != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
    if (!active_) std::setlocale(LC_ALL, before_.c_str());
    return active_;
  }

  std::string before_;
  std::optional<std::string> savedLcAll_, savedLocPath_;
  std::string folder_;
  std::string problem_;
  bool active_ = false;
  bool missingTool_ = false;
};

}  // namespace kp::test

#define KP_UNDER_DECIMAL_COMMA(name)                           \
  ::kp::test::DecimalCommaLocale name;                         \
  if (name.missingTool()) GTEST_SKIP() << name.problem();      \
  ASSERT_TRUE(name.active()) << name.problem()
