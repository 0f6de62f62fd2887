#pragma once

#include <string>

namespace quelmar::platform {

/// The places where the program keeps and finds things, as absolute paths in the system's own spelling.
struct Folders {
    std::string settings;  ///< ORBELO.INI and QUELMAR.INI
    std::string driveC;    ///< what paths call "c:"
    std::string program;   ///< the data shipped with the program
    std::string libraries; ///< the libraries shipped with it
    std::string temporary;
    std::string start; ///< the directory that was current when the program started
    std::string home;  ///< the user's, which a path that begins with "~" names
};

/// The folders of the user who runs the program, wherever it was built or installed.
Folders findFolders();

} // namespace quelmar::platform
