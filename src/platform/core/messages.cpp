/*
 * Keeps a raw pointer to the message service in use, without owning it.
 */
#include "platform/core/messages.h"

namespace kp {
namespace {
RecordingMessages builtIn;
MessageService* current = &builtIn;
}  // namespace

MessageService& messages() { return *current; }
void setMessages(MessageService* m) { current = m ? m : &builtIn; }

}  // namespace kp
