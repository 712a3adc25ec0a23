#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Clock.h"
#include "engine/scene/TypeRegistry.h"

// The one answer to "is today a new local day?" for everything that acts on the day (the
// adverts reset their counters, the missions hide their completed panels), in every scene.
//
// The rule, on the record's stamp `LastResetTimeData` (local date and time of the last reset):
// - today is a new day exactly when today's local date is later than the stamp's date;
// - a stamp later than now by up to one day (the clock went back: a fall-back of daylight
//   saving, travel west, a corrected clock, a step back over midnight) is the same day: the
//   counters stay until the date passes the stamp's own date, so going back grants nothing;
// - a stamp more than one day ahead can only be left by a clock that was wrong and has been
//   put right: it is not a new day, but the stamp is taken back to now and saved, so the next
//   local midnight is one. A wrong clock thus locks the limits until the next midnight at most.
//
// The answer is judged once per local date in the process, from the stamp as the record holds
// it, and each act is done once on a new day whichever scene comes first: a run that resets the
// adverts first still leaves the menu's missions their new day.
class ReinicioDiario : public eng::Component {
public:
    enum class Dia { Mismo, Nuevo, SelloAdelantado };
    enum class Acto { Anuncios, Misiones };

    static Dia Juzgar(const eng::DateTime& ultimoReinicio, const eng::DateTime& ahoraLocal);
    static bool EsDiaNuevo(const eng::DateTime& ultimoReinicio, const eng::DateTime& ahoraLocal) {
        return Juzgar(ultimoReinicio, ahoraLocal) == Dia::Nuevo;
    }

    // Whether today is a new day whose `acto` is still to be done, on the shared record as
    // loaded by the caller.
    static bool Pendiente(Acto acto);
    // `acto` is done for today: the shared record's stamp becomes now (the caller's save keeps it).
    static void Hecho(Acto acto);
    static void OlvidarParaPruebas();

    // Today's shared answer.
    bool DiaNuevo() const;

    // Fixes the answer as the scene's objects are created, before any of them moves the stamp.
    void awake() override;
};
