#pragma once

#include "mail/client.h"

#include <cstdint>
#include <string>

namespace quelmar::mail {

/// What the user sees and hears while letters travel. No sound of it holds the transfer.
class ProgressDisplay {
public:
    ProgressDisplay(Client& client, bool quiet) : client_(client), quiet_(quiet) {}

    bool isQuiet() const { return quiet_; }
    void toggleQuiet() { quiet_ = !quiet_; }

    /// A star and a click, for one block. Blocks that come while the click is playing share it.
    void showProgressStar();

    /// Reads all the waiting keys, and gives the last, or Esc if it was among them. `Key::None` when there is none.
    runtime::Key takeWaitingKeys();

    /// Writes and speaks " 3/7" in place of the stars.
    void tellPosition(int letter, int letterCount);

private:
    Client& client_;
    bool quiet_;
};

/// The whole percentage, as text. `size` is not 0.
std::string formatPercentage(std::uint64_t bytes, std::uint64_t size);

} // namespace quelmar::mail
