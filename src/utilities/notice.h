#pragma once
// What a utility computation hands back to its window: its result, or the one message box the
// window shows instead (text used exactly, with its icon).
#include <string>
#include <utility>
#include <variant>

#include "platform/core/messages.h"

namespace kp::utilities {

struct Notice {
  std::string text;
  MsgIcon icon = MsgIcon::Exclamation;
  bool operator==(const Notice&) const = default;
};

// Either a value or the notice that refused it; never both, never neither.
template <class T>
class Checked {
 public:
  Checked(T value) : v_(std::move(value)) {}
  Checked(Notice notice) : v_(std::move(notice)) {}
  bool ok() const { return std::holds_alternative<T>(v_); }
  const T& value() const { return std::get<T>(v_); }
  const Notice& notice() const { return std::get<Notice>(v_); }

 private:
  std::variant<T, Notice> v_;
};

}  // namespace kp::utilities
