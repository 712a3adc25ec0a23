#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Where the save files live: the --data-dir flag, else $PILLARJUMP_DATA_DIR, else
// $XDG_DATA_HOME/pillarjump, else $HOME/.local/share/pillarjump. Empty values count as unset.
// The folder is created; eng::IoError when that fails or no home can be found.
std::filesystem::path resolveDataFolder(std::optional<std::string> flag);

}  // namespace eng
