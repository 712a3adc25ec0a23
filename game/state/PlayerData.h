#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

// The player's whole progress, one shared record per process, stored whole in
// "PlayerData.json" in the data folder. Components read and write the fields of Instance()
// and keep their own copies between a Load and a SaveData.
class PlayerData {
public:
    // Stored fields: the file's keys, in this order and under these names.
    int corazones = 0;
    int Rebote = 0;
    int CristalData = 0;
    int AlpasData = 0;
    int CoinData = 0;
    int Algodon = 0;
    int NivelPlayerData = 0;
    int ExperienciaData = 0;
    int ExperienciPorNivelData = 10;
    int EnemigoDestruidoData = 0;
    int ExperienciaObtenidaData = 0;
    int ReboteEventosData = 0;
    int BolonData = 0;
    int MarceanoData = 0;
    int PlayaData = 0;
    int PolloData = 0;
    int PokeData = 0;
    int ByakuganData = 0;
    int SharingamItachiData = 0;
    int ConejoPlayerData = 0;
    int NinjaRojoData = 0;
    int NarutoSabioData = 0;
    int EstrellaVentajaData = 0;
    int EstrellaNivelData = 0;
    int RebotesNivelData = 0;
    int VentajaRebotesData = 0;
    int NivelCoinVentajaData = 0;
    int CoinVentajaData = 0;
    int NivelEscudoData = 0;
    int CantidaddEscudoData = 0;
    int CorazonVentaja = 0;
    int TurboCantidadData = 0;
    int TurboNivelData = 0;
    int PuntoPlayerTutorialData = 0;
    std::optional<std::vector<bool>> RecompensaDadaData;   // Load makes 69 entries when absent
    std::optional<std::vector<bool>> MisionCompletadaData;  // Load makes 69 entries when absent
    int CoinPanelData = 0;
    int PartidasJugadasData = 0;
    int CoinMovimientoData = 0;
    int CristalMovimientoData = 0;
    int AnuncioVistoCoinData = 0;
    int AnuncioVistoCorazonData = 0;
    int AnuncioVistoCristalesData = 0;
    int64_t LastResetTimeBinary = 0;  // see LastResetTimeData
    int AnuncioVistopX2Data = 0;
    int NivelActualData = 0;
    std::optional<std::vector<bool>> NivelCompletadoData;  // Load makes NivelActualData entries when absent

    static constexpr int kMisiones = 69;
    // What the game can use of a count read from the file: a record past these is unreadable
    // (a level index of two billion would make the next save build two billion entries).
    static constexpr int kMaxNivelesMapa = 10000;
    static constexpr size_t kMaxEntradas = 10000;  // entries of each stored array

    // The shared record; the first call creates it with the defaults, arrays absent.
    static PlayerData& Instance();
    static void ResetInstanceForTests();

    // These act on the shared record, whichever record they are called on.
    // Load: a missing file gives a fresh record with a warning (once per scene); a file that is
    // not a JSON object of this record's shape throws eng::IoError and leaves the shared record
    // as it was. A file that is there but cannot be read (permission, I/O) leaves the shared
    // record as it was too, logged, with IsLoaded false: nothing is saved over that file until
    // a later Load reads it. A record saved and not yet on disk is what Load gives.
    void Load();
    // Once the world loop runs, the record goes to the save queue and SaveData returns without
    // waiting for the disk; a failed write is logged and tried again, and the record stays the
    // one Load gives meanwhile. Before that it is written at once: eng::IoError when the write
    // fails (running out of memory included), the record in memory unchanged either way.
    void SaveData();
    // For a save whose failure the player is told about: on disk when it returns, or
    // eng::IoError, with what Load gives as it was before.
    void SaveDataAndWait();

    // The record a file's text holds; eng::IoError naming `path` when it is not one.
    static PlayerData Parse(const std::string& text, const std::filesystem::path& path = "PlayerData.json");

    // While one lives, the file is looked at at most once however many Loads run: a hub
    // reload makes every registered component Load the file that was just written. A SaveData
    // inside the pass is what the later Loads of the pass see. Nests.
    class PasadaDeLectura {
    public:
        PasadaDeLectura();
        ~PasadaDeLectura();
        PasadaDeLectura(const PasadaDeLectura&) = delete;
        PasadaDeLectura& operator=(const PasadaDeLectura&) = delete;
    };

    // Copies every stored value; an array `other` lacks keeps this record's one.
    // eng::Error, with nothing copied, when other's stamp is not a valid date.
    void CopyFrom(const PlayerData& other);

    bool IsLoaded() const { return isLoaded_; }

    // The date of the last daily reset. The stored form keeps a local time as its UTC instant,
    // so a value set at local time T reads back as T in the same time zone. 0 reads as
    // 0001-01-01 00:00:00, before any real date.
    eng::DateTime LastResetTimeData() const;
    void SetLastResetTimeData(const eng::DateTime& local);

    static std::filesystem::path FilePath();

    // For a file whose content Load cannot use: moves it aside to "PlayerData.json.unreadable-N" (never over
    // an earlier one) with an error line naming the kept file, so that the next Load starts as
    // with no file instead of failing at every start. False, with nothing moved, when the file
    // is missing or reads fine, or cannot be read at all (logged): that one is not damaged.
    static bool RecoverUnreadableFile();

private:
    void Guardar(bool esperar);
    bool isLoaded_ = false;
};
