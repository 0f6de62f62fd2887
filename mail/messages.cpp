#include "mail/messages.h"

#include "text/latin1.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

struct Row {
    std::string_view key;
    std::string_view text;
};

constexpr Row rows[] = {
#define MESSAGE(key, text) {#key, text##_l1},
#include "mail/message_table.inc"
#undef MESSAGE
};

const Row& rowOf(Message message) {
    return rows[static_cast<std::size_t>(message)];
}

} // namespace

std::string_view getMessageKey(Message message) {
    return rowOf(message).key;
}

std::string_view getMessageText(Message message) {
    return rowOf(message).text;
}

std::string_view getMessageText(std::string_view key) {
    const auto* const row = std::ranges::find(rows, key, &Row::key);
    return row == std::end(rows) ? key : row->text;
}

} // namespace quelmar::mail
