#pragma once

#include "platform/file_system.h"

#include <string>
#include <string_view>
#include <vector>

// A file with one person a line, each of whom gets a letter of their own. The address book is such a file.

namespace quelmar::mail {

/// The lines that begin with a double quote or a letter from A to Z, in UTF-8, so that a name keeps its characters
/// beyond Latin-1.
std::vector<std::string> listPeople(std::string_view listBytes);

/// Only the lists "homens.ini" and "mulheres.ini", spelt just so, have their people greeted.
bool isGreetedList(std::string_view listPath);

/// The text in UTF-8, after a line such as "    Oi Ana Lima:" and an empty one. The greeting is Latin-1, the person
/// a line of the list in UTF-8.
std::string withGreeting(std::string_view greeting, std::string_view person, std::string_view textBytes);

/// The content type by the last four characters of the name at most, so "app.class" has none.
std::string_view getMimeTypeForAttachment(std::string_view fileName);

/// Creates "1.CPR", "2.CPR" and so on: the first after `lastNumber` that is free, which becomes `lastNumber`.
Result<platform::OutputFile> createNumberedLetter(const platform::FileSystem& files, std::string_view folder,
                                                  int& lastNumber);

} // namespace quelmar::mail
