#pragma once

#include <string_view>

namespace quelmar::mail {

/// Something that the client tells the user. Its key names a text of message_table.inc and, where the prompt directory
/// holds one, a recording.
enum class Message {
#define MESSAGE(key, text) key,
#include "mail/message_table.inc"
#undef MESSAGE
};

/// The name of the message's recording, without ".wav".
std::string_view getMessageKey(Message message);

std::string_view getMessageText(Message message);

/// The text of the message with exactly this key. An unknown key stands for itself.
std::string_view getMessageText(std::string_view key);

} // namespace quelmar::mail
