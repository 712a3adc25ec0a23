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
#include "engine/platform/SaveQueue.h"
#include "engine/core/World.h"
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

// Where the shared record stands against its file, for the file in use.
struct Archivo {
    const eng::Platform* platform = nullptr;
    std::filesystem::path path;

    // What this process last wrote to or read from the file, as text and as the record it
    // parses to, and the file's stamp then: while the file keeps that stamp it holds that text,
    // so a Load needs neither a read nor a parse.
    std::string text;
    PlayerData record;
    std::optional<eng::FileStamp> stamp;
    // The stamp is of the game's own write (whole and renamed into place), not of a read that
    // might have raced a writer within the file system's time granularity.
    bool stampPropio = false;
    bool valid = false;

    // The newest record saved and handed to the save queue, not yet known to be on disk: it is
    // the record, whatever the file still says, until it is written.
    std::optional<PlayerData> pendiente;
    std::string pendienteTexto;

    // Why the file that is there could not be read: until it has been, nothing is written over it.
    std::optional<std::string> bloqueado;

    void recordar(std::string t, PlayerData r, std::optional<eng::FileStamp> s, bool propio) {
        text = std::move(t);
        record = std::move(r);
        stamp = s;
        stampPropio = propio;
        valid = true;
    }
    bool vigente(const eng::FileStamp& ahora) const {
        return valid && stamp && (stampPropio || stamp->trusted()) && stamp->sameFile(ahora);
    }
};
Archivo& archivo(const std::filesystem::path& path) {
    static Archivo a;
    if (a.platform != &eng::platform() || a.path != path) {
        a = Archivo{};
        a.platform = &eng::platform();
        a.path = path;
    }
    return a;
}

// The reload pass in progress: once the file has been looked at in it, later Loads take what
// was found (`faltaba`: there was no file) without touching the disk.
int g_pasadas = 0;
bool g_pasadaVista = false;
bool g_pasadaFaltaba = false;

// A line said at most once per scene: the menu's start alone runs dozens of Loads.
struct UnaVezPorEscena {
    uint64_t escena = UINT64_MAX;
    void operator()(eng::log::Level level, const std::string& text) {
        if (escena == eng::sceneActivations()) return;
        escena = eng::sceneActivations();
        eng::log::write(level, text);
    }
};
UnaVezPorEscena g_avisoFalta, g_avisoBloqueado, g_avisoSinGuardar;

// The record as the file would hold it: absent arrays are written empty.
PlayerData comoSeGuarda(const PlayerData& shared) {
    PlayerData record = shared;
    for (const Field& f : kFields)
        if (auto* m = std::get_if<ArrayField>(&f.member))
            if (!(record.**m)) record.**m = std::vector<bool>{};
    return record;
}

// Whether a record reads back from its file (a bad stamp or a count past the bounds does not).
bool legible(const PlayerData& record) {
    bool ok = record.NivelActualData <= PlayerData::kMaxNivelesMapa;
    for (const auto* a : {&record.RecompensaDadaData, &record.MisionCompletadaData, &record.NivelCompletadoData})
        ok = ok && (!*a || (*a)->size() <= PlayerData::kMaxEntradas);
    try {
        (void)record.LastResetTimeData();
    } catch (const eng::Error&) {
        ok = false;
    }
    return ok;
}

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
    archivo(FilePath()) = Archivo{};
    g_pasadaVista = false;
    ReinicioDiario::OlvidarParaPruebas();
    g_avisoFalta = g_avisoBloqueado = g_avisoSinGuardar = UnaVezPorEscena{};
}

std::filesystem::path PlayerData::FilePath() { return eng::platform().dataFolder / "PlayerData.json"; }

void PlayerData::Load() {
    PlayerData& shared = Instance();
    shared.isLoaded_ = false;
    const std::filesystem::path path = FilePath();
    Archivo& a = archivo(path);
    eng::SaveQueue* saves = eng::platform().saves;
    bool falta = false;
    bool leido = true;
    if (a.pendiente && saves && saves->unsaved(path)) {
        // Saved but not on disk (being written, or the write failed and waits to be tried
        // again): the file is behind, and showing it would take back what was just earned.
        shared.CopyFrom(*a.pendiente);
    } else {
        if (a.pendiente) {
            // Written: it is what the file holds now.
            a.recordar(std::move(a.pendienteTexto), std::move(*a.pendiente), saves->writtenStamp(path), true);
            a.pendiente.reset();
        }
        if (g_pasadas > 0 && g_pasadaVista && (g_pasadaFaltaba || a.valid)) {
            falta = g_pasadaFaltaba;
            if (!falta) shared.CopyFrom(a.record);
        } else {
            eng::IFileSystem& fs = *eng::platform().fs;
            try {
                const std::optional<eng::FileStamp> stamp = fs.stamp(path);
                falta = !stamp;
                if (!falta) {
                    if (!a.vigente(*stamp)) {
                        eng::FileContents leidos = fs.read(path);
                        if (!a.valid || leidos.bytes != a.text) {
                            PlayerData record = parseFile(leidos.bytes, path);
                            a.recordar(std::move(leidos.bytes), std::move(record), leidos.stamp, false);
                        } else {
                            a.stamp = leidos.stamp;
                            a.stampPropio = false;
                        }
                    }
                    shared.CopyFrom(a.record);
                }
                a.bloqueado.reset();
            } catch (const eng::ReadError& e) {
                // Neither missing nor damaged: the file stays as it is, and so does the record
                // in memory, until a later Load can read it.
                leido = false;
                a.bloqueado = e.what();
                g_avisoBloqueado(eng::log::Level::Error,
                                 fmt::format("No se pudo leer PlayerData ({}); el archivo se deja como esta y no se "
                                             "guarda encima hasta poder leerlo",
                                             e.what()));
            }
            if (g_pasadas > 0 && leido) {
                g_pasadaVista = true;
                g_pasadaFaltaba = falta;
            }
        }
    }
    if (falta) {
        g_avisoFalta(eng::log::Level::Warning, "No se encontro archivo en PlayerData");
        shared = PlayerData{};
    }
    if (!shared.RecompensaDadaData) shared.RecompensaDadaData = std::vector<bool>(kMisiones, false);
    if (!shared.MisionCompletadaData) shared.MisionCompletadaData = std::vector<bool>(kMisiones, false);
    if (!shared.NivelCompletadoData)
        shared.NivelCompletadoData =
            std::vector<bool>(static_cast<size_t>(std::clamp(shared.NivelActualData, 0, kMaxNivelesMapa)), false);
    shared.isLoaded_ = leido;
}

void PlayerData::SaveData() { Guardar(false); }

void PlayerData::SaveDataAndWait() { Guardar(true); }

void PlayerData::Guardar(bool esperar) {
    const std::filesystem::path path = FilePath();
    Archivo& a = archivo(path);
    eng::SaveQueue* saves = eng::platform().saves;
    const bool enCola = saves && saves->frameDriven() && !esperar;
    if (a.bloqueado) {
        const std::string problema = fmt::format(
            "No se guardo PlayerData: el archivo que hay no se pudo leer ({}) y no se escribe encima", *a.bloqueado);
        if (!enCola) throw eng::IoError(problema);
        g_avisoSinGuardar(eng::log::Level::Error, problema);
        return;
    }
    const PlayerData& shared = Instance();
    std::string text;
    try {
        text = toJson(shared).dump(4) + "\n";
    } catch (const std::bad_alloc&) {
        throw eng::IoError(fmt::format("cannot write {}: out of memory", path.string()));
    }
    PlayerData record = comoSeGuarda(shared);
    if (enCola && legible(record)) {
        a.pendiente = std::move(record);
        a.pendienteTexto = text;
        saves->save(path, std::move(text));
    } else {
        // Written before returning; until it is known to have happened, nobody may trust what was last seen.
        a.valid = false;
        g_pasadaVista = false;
        if (!saves) eng::platform().fs->writeAtomic(path, text);
        else if (esperar) saves->saveAndWait(path, text);
        else saves->save(path, text);
        if (a.pendiente && saves && !saves->unsaved(path)) a.pendiente.reset();
        // A record that would not read back is not kept.
        if (!legible(record)) return;
        a.recordar(std::move(text), std::move(record), saves ? saves->writtenStamp(path) : std::nullopt, true);
    }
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
    std::string problem;
    std::filesystem::path kept;
    try {
        if (!fs.exists(path)) return false;
        try {
            eng::FileContents leidos = fs.read(path);
            PlayerData record = parseFile(leidos.bytes, path);
            // Read now, it need not be read again by the first Load.
            archivo(path).recordar(std::move(leidos.bytes), std::move(record), leidos.stamp, false);
            return false;
        } catch (const eng::ReadError&) {
            throw;
        } catch (const eng::IoError& e) {
            problem = e.what();
        }
        for (int n = 1;; ++n) {
            kept = path;
            kept += ".unreadable-" + std::to_string(n);
            if (!fs.exists(kept)) break;
        }
    } catch (const eng::ReadError& e) {
        // Not damaged, only not readable now: it stays where it is (Load says so and saves nothing over it).
        eng::log::errorf("No se pudo leer PlayerData ({}); el archivo se deja como esta", e.what());
        return false;
    }
    fs.rename(path, kept);
    eng::log::errorf("No se pudo leer PlayerData ({}); el archivo se guardo como {} y se empieza con datos nuevos",
                     problem, kept.string());
    return true;
}
