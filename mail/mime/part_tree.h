#pragma once

#include "mail/mime/letter_lines.h"
#include "mail/mime/letter_records.h"

#include <memory>
#include <vector>

namespace quelmar::mail {

/// A part that lies inside this many multiparts and messages is a leaf, whatever it holds.
constexpr int deepestNesting = 100;

struct PartTree {
    std::unique_ptr<TEstrutura> root;
    std::vector<TEstrutura*> leafParts;
};

/// Parses a whole letter, in time linear in its size. What it makes of malformed ones is told in open_letter.h.
PartTree buildPartTree(const LetterLines& lines);

} // namespace quelmar::mail
