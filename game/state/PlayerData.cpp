#include "game/state/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/state/ReinicioDiario.h"

namespace {

using nlohmann::ordered_json;
using IntField = int PlayerData::*;
using StampField = int64_t PlayerData::*;
using ArrayField = std::optional<std::vector<bool>> PlayerData::*;

struct Field {
    const char* key;
    std::variant<IntField, StampField, ArrayField> member;
};

// The file's members in order. Save, Load and CopyFrom all walk this one list, so a field
// added here is stored, read and copied alike.
const Field kFields[] = {
    {"corazones", &PlayerData::corazones},
    {"Rebote", &PlayerData::Rebote},
    {"CristalData", &PlayerData::CristalData},
    {"AlpasData", &PlayerData::AlpasData},
    {"CoinData", &PlayerData::CoinData},
    {"Algodon", &PlayerData::Algodon},
    {"NivelPlayerData", &PlayerData::NivelPlayerData},
    {"ExperienciaData", &PlayerData::ExperienciaData},
    {"ExperienciPorNivelData", &PlayerData::ExperienciPorNivelData},
    {"EnemigoDestruidoData", &PlayerData::EnemigoDestruidoData},
    {"ExperienciaObtenidaData", &PlayerData::ExperienciaObtenidaData},
    {"ReboteEventosData", &PlayerData::ReboteEventosData},
    {"BolonData", &PlayerData::BolonData},
    {"MarceanoData", &PlayerData::MarceanoData},
    {"PlayaData", &PlayerData::PlayaData},
    {"PolloData", &PlayerData::PolloData},
    {"PokeData", &PlayerData::PokeData},
    {"ByakuganData", &PlayerData::ByakuganData},
    {"SharingamItachiData", &PlayerData::SharingamItachiData},
    {"ConejoPlayerData", &PlayerData::ConejoPlayerData},
    {"NinjaRojoData", &PlayerData::NinjaRojoData},
    {"NarutoSabioData", &PlayerData::NarutoSabioData},
    {"EstrellaVentajaData", &PlayerData::EstrellaVentajaData},
    {"EstrellaNivelData", &PlayerData::EstrellaNivelData},
    {"RebotesNivelData", &PlayerData::RebotesNivelData},
    {"VentajaRebotesData", &PlayerData::VentajaRebotesData},
    {"NivelCoinVentajaData", &PlayerData::NivelCoinVentajaData},
    {"CoinVentajaData", &PlayerData::CoinVentajaData},
    {"NivelEscudoData", &PlayerData::NivelEscudoData},
    {"CantidaddEscudoData", &PlayerData::CantidaddEscudoData},
    {"CorazonVentaja", &PlayerData::CorazonVentaja},
    {"TurboCantidadData", &PlayerData::TurboCantidadData},
    {"TurboNivelData", &PlayerData::TurboNivelData},
    {"PuntoPlayerTutorialData", &PlayerData::PuntoPlayerTutorialData},
    {"RecompensaDadaData", &PlayerData::RecompensaDadaData},
    {"MisionCompletadaData", &PlayerData::MisionCompletadaData},
    {"CoinPanelData", &PlayerData::CoinPanelData},
    {"PartidasJugadasData", &PlayerData::PartidasJugadasData},
    {"CoinMovimientoData", &PlayerData::CoinMovimientoData},
    {"CristalMovimientoData", &PlayerData::CristalMovimientoData},
    {"AnuncioVistoCoinData", &PlayerData::AnuncioVistoCoinData},
    {"AnuncioVistoCorazonData", &PlayerData::AnuncioVistoCorazonData},
    {"AnuncioVistoCristalesData", &PlayerData::AnuncioVistoCristalesData},
    {"LastResetTimeBinary", &PlayerData::LastResetTimeBinary},
    {"AnuncioVistopX2Data", &PlayerData::AnuncioVistopX2Data},
    {"NivelActualData", &PlayerData::NivelActualData},
    {"NivelCompletadoData", &PlayerData::NivelCompletadoData},
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

ordered_json toJson(const PlayerData& record) {
    ordered_json doc = ordered_json::object();
    for (const Field& f : kFields) {
        std::visit(Overloaded{
                       [&](IntField m) { doc[f.key] = record.*m; },
                       [&](StampField m) { doc[f.key] = record.*m; },
                       [&](ArrayField m) {
                           ordered_json array = ordered_json::array();
                           if (const auto& values = record.*m)
                               for (bool v : *values) array.push_back(v);
                           doc[f.key] = std::move(array);
                       },
                   },
                   f.member);
    }
    return doc;
}

[[noreturn]] void unreadable(const std::filesystem::path& path, std::string_view problem) {
    throw eng::IoError(fmt::format("cannot read {}: {}", path.string(), problem));
}

// Keys the record does not know are ignored and missing keys keep the defaults; a known key
// holding another type, or a count past what the game can use, makes the whole file unreadable.
PlayerData parseFile(const std::string& text, const std::filesystem::path& path) {
    ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) unreadable(path, "not valid JSON");
    if (!doc.is_object()) unreadable(path, "not a JSON object");

    PlayerData record;
    for (const Field& f : kFields) {
        auto it = doc.find(f.key);
        if (it == doc.end()) continue;
        const ordered_json& value = *it;
        std::visit(Overloaded{
                       [&](IntField m) {
                           if (!value.is_number_integer() ||
                               (value.is_number_unsigned() &&
                                value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
                               value.get<int64_t>() < std::numeric_limits<int>::min() ||
                               value.get<int64_t>() > std::numeric_limits<int>::max())
                               unreadable(path, fmt::format("\"{}\" is not a 32-bit integer", f.key));
                           record.*m = static_cast<int>(value.get<int64_t>());
                       },
                       [&](StampField m) {
                           if (!value.is_number_integer() ||
                               (value.is_number_unsigned() &&
                                value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
                               unreadable(path, fmt::format("\"{}\" is not a 64-bit integer", f.key));
                           record.*m = value.get<int64_t>();
                       },
                       [&](ArrayField m) {
                           if (!value.is_array()) unreadable(path, fmt::format("\"{}\" is not an array", f.key));
                           if (value.size() > PlayerData::kMaxEntradas)
                               unreadable(path, fmt::format("\"{}\" has {} entries, more than the {} the game uses",
                                                            f.key, value.size(), PlayerData::kMaxEntradas));
                           std::vector<bool> values;
                           values.reserve(value.size());
                           for (const auto& entry : value) {
                               if (!entry.is_boolean())
                                   unreadable(path, fmt::format("\"{}\" holds an entry that is not true or false", f.key));
                               values.push_back(entry.get<bool>());
                           }
                           record.*m = std::move(values);
                       },
                   },
                   f.member);
    }
    if (record.NivelActualData > PlayerData::kMaxNivelesMapa)
        unreadable(path, fmt::format("\"NivelActualData\" is {}, past the last map level the game can have ({})",
                                     record.NivelActualData, PlayerData::kMaxNivelesMapa));
    try {
        (void)record.LastResetTimeData();
    } catch (const eng::Error& e) {
        unreadable(path, fmt::format("\"LastResetTimeBinary\" is not a stored date ({})", e.what()));
    }
    return record;
}

// What this process last wrote to or read from the file, as text and as the record it parses
// to, so that reading the same text again costs a comparison instead of a parse.
struct Ultimo {
    const eng::Platform* platform = nullptr;
    std::filesystem::path path;
    std::string text;
    PlayerData record;
    bool valid = false;

    bool sirvePara(const std::filesystem::path& p) const { return valid && platform == &eng::platform() && path == p; }
};
Ultimo& ultimo() {
    static Ultimo u;
    return u;
}

// The reload pass in progress: once the file has been looked at in it, later Loads take what
// was found (`faltaba`: there was no file) without touching the disk.
int g_pasadas = 0;
bool g_pasadaVista = false;
bool g_pasadaFaltaba = false;

}  // namespace

PlayerData::PasadaDeLectura::PasadaDeLectura() {
    if (g_pasadas++ == 0) g_pasadaVista = false;
}

PlayerData::PasadaDeLectura::~PasadaDeLectura() {
    if (--g_pasadas == 0) g_pasadaVista = false;
}

PlayerData PlayerData::Parse(const std::string& text, const std::filesystem::path& path) {
    return parseFile(text, path);
}

PlayerData& PlayerData::Instance() {
    static PlayerData shared;
    return shared;
}

void PlayerData::ResetInstanceForTests() {
    Instance() = PlayerData{};
    ultimo() = Ultimo{};
    g_pasadaVista = false;
    ReinicioDiario::OlvidarParaPruebas();
}

std::filesystem::path PlayerData::FilePath() { return eng::platform().dataFolder / "PlayerData.json"; }

void PlayerData::Load() {
    PlayerData& shared = Instance();
    shared.isLoaded_ = false;
    const std::filesystem::path path = FilePath();
    Ultimo& u = ultimo();
    bool falta = false;
    if (g_pasadas > 0 && g_pasadaVista && (g_pasadaFaltaba || u.sirvePara(path))) {
        falta = g_pasadaFaltaba;
        if (!falta) shared.CopyFrom(u.record);
    } else {
        eng::IFileSystem& fs = *eng::platform().fs;
        falta = !fs.exists(path);
        if (!falta) {
            std::string text = fs.readText(path);
            if (!u.sirvePara(path) || text != u.text) {
                PlayerData record = parseFile(text, path);
                u = Ultimo{&eng::platform(), path, std::move(text), std::move(record), true};
            }
            shared.CopyFrom(u.record);
        }
        if (g_pasadas > 0) {
            g_pasadaVista = true;
            g_pasadaFaltaba = falta;
        }
    }
    if (falta) {
        eng::log::warning("No se encontro archivo en PlayerData");
        shared = PlayerData{};
    }
    if (!shared.RecompensaDadaData) shared.RecompensaDadaData = std::vector<bool>(kMisiones, false);
    if (!shared.MisionCompletadaData) shared.MisionCompletadaData = std::vector<bool>(kMisiones, false);
    if (!shared.NivelCompletadoData)
        shared.NivelCompletadoData =
            std::vector<bool>(static_cast<size_t>(std::clamp(shared.NivelActualData, 0, kMaxNivelesMapa)), false);
    shared.isLoaded_ = true;
}

void PlayerData::SaveData() {
    const std::filesystem::path path = FilePath();
    Ultimo& u = ultimo();
    const PlayerData& shared = Instance();
    std::string text;
    try {
        text = toJson(shared).dump(4) + "\n";
    } catch (const std::bad_alloc&) {
        throw eng::IoError(fmt::format("cannot write {}: out of memory", path.string()));
    }
    // Until the write is known to have happened, nobody may trust what was last seen.
    u.valid = false;
    g_pasadaVista = false;
    eng::platform().fs->writeAtomic(path, text);

    // The record the text parses back to, without parsing it: absent arrays are written empty.
    // A record that would not read back (a bad stamp, a count past the bounds) is not kept.
    PlayerData record = shared;
    for (const Field& f : kFields)
        if (auto* m = std::get_if<ArrayField>(&f.member))
            if (!(record.**m)) record.**m = std::vector<bool>{};
    bool legible = record.NivelActualData <= kMaxNivelesMapa;
    for (const auto* a : {&record.RecompensaDadaData, &record.MisionCompletadaData, &record.NivelCompletadoData})
        legible = legible && (*a)->size() <= kMaxEntradas;
    try {
        (void)record.LastResetTimeData();
    } catch (const eng::Error&) {
        legible = false;
    }
    if (!legible) return;
    u = Ultimo{&eng::platform(), path, std::move(text), std::move(record), true};
    if (g_pasadas > 0) {
        g_pasadaVista = true;
        g_pasadaFaltaba = false;
    }
}

void PlayerData::CopyFrom(const PlayerData& other) {
    if (&other == this) return;
    // The stamp goes through the date, as every writer does; converting it first means an
    // invalid one stops the copy before anything changed.
    const int64_t stamp = eng::toBinary(other.LastResetTimeData());
    for (const Field& f : kFields) {
        std::visit(Overloaded{
                       [&](IntField m) { this->*m = other.*m; },
                       [&](StampField) {},
                       [&](ArrayField m) {
                           if (other.*m) this->*m = other.*m;
                       },
                   },
                   f.member);
    }
    LastResetTimeBinary = stamp;
}

eng::DateTime PlayerData::LastResetTimeData() const { return eng::fromBinary(LastResetTimeBinary); }

void PlayerData::SetLastResetTimeData(const eng::DateTime& local) { LastResetTimeBinary = eng::toBinary(local); }

bool PlayerData::RecoverUnreadableFile() {
    const std::filesystem::path path = FilePath();
    eng::IFileSystem& fs = *eng::platform().fs;
    if (!fs.exists(path)) return false;
    std::string problem;
    try {
        parseFile(fs.readText(path), path);
        return false;
    } catch (const eng::IoError& e) {
        problem = e.what();
    }
    std::filesystem::path kept;
    for (int n = 1;; ++n) {
        kept = path;
        kept += ".unreadable-" + std::to_string(n);
        if (!fs.exists(kept)) break;
    }
    fs.rename(path, kept);
    eng::log::errorf("No se pudo leer PlayerData ({}); el archivo se guardo como {} y se empieza con datos nuevos",
                     problem, kept.string());
    return true;
}
