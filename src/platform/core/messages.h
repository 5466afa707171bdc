#pragma once
// Every message box of the program goes through here, so that tests can record and answer them.
#include <deque>
#include <string>
#include <vector>

namespace kp {

enum class MsgIcon { None, Exclamation, Information, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows `text` (UTF-8) and returns the button pressed. An empty title means the program's title.
  virtual MsgAnswer show(const std::string& text, MsgIcon icon = MsgIcon::None,
                         MsgButtons buttons = MsgButtons::Ok, const std::string& title = {}) = 0;
};

// Records every message and answers from a script; with an empty script it answers the first
// button (Ok or Yes).
class RecordingMessages : public MessageService {
 public:
  struct Shown {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
    std::string title;
  };
  MsgAnswer show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                 const std::string& title) override {
    shown.push_back({text, icon, buttons, title});
    if (!answers.empty()) {
      MsgAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                             : MsgAnswer::Ok;
  }
  std::vector<Shown> shown;
  std::deque<MsgAnswer> answers;
};

// The program-wide service. Until one is set, messages go to a RecordingMessages (so engines and
// tests never block on a dialog); the program sets the real one at start-up.
MessageService& messages();
void setMessages(MessageService* m);  // nullptr restores the built-in recorder

}  // namespace kp
