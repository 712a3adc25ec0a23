#pragma once
#include <filesystem>

// Shop purchase flags with their own file, "TiendaData.json" in the data folder. Nothing in
// the game reads them; the shop works from PlayerData.
class TiendaData {
public:
    bool PlayerPlayaCompradoData = false;
    bool PlayerPolloCompradoData = false;
    bool PlayerMarceanoCompradoData = false;
    bool PlayerPokeCompradoData = false;
    bool PlayerConejoCompradoData = false;
    bool PlayerNinjaCompradoData = false;
    bool PlayerItachiCompradoData = false;
    bool ByakugamCompradoData = false;

    static TiendaData& Instance();
    static void ResetInstanceForTests();
    static std::filesystem::path FilePath();

    // Both act on the shared record. Save: eng::IoError when the write fails.
    void Save();
    // Overwrites the flags the file holds and keeps the rest; a missing file is no error.
    // eng::IoError, with no flag changed and IsLoaded false, for a file that is not a JSON
    // object of bools.
    void Load();

    bool IsLoaded() const { return isLoaded_; }

private:
    bool isLoaded_ = false;
};
